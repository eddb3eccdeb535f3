// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A child process of the Windows live tests, started from the test child
// program with a given number of threads, and always ended through the
// test's own handle to it.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

class WindowsChild {
public:
    // The test child program, which lies beside the test program.
    static std::wstring programPath(const std::wstring& fileName = L"windows_test_child.exe");

    // Starts the child from the given program and waits until the system
    // shows all its threads; work: the program's further arguments ("spin",
    // "hold 8").
    explicit WindowsChild(int threads, const std::wstring& program = programPath(), const std::wstring& work = {});
    WindowsChild(const WindowsChild&) = delete;
    WindowsChild& operator=(const WindowsChild&) = delete;
    // Ends the child unless it has ended, and waits for it.
    ~WindowsChild();

    std::uint32_t id() const { return m_id; }
    // The command line the child was started with.
    const std::wstring& commandLine() const { return m_commandLine; }
    // The exit code once the child has ended; none while it still runs
    // after timeout.
    std::optional<std::uint32_t> waitForExit(std::chrono::milliseconds timeout);
    bool isRunning() { return !waitForExit(std::chrono::milliseconds(0)); }
    // Ends the child (exit code 1) and waits for it.
    void end();
    // The child's priority class as the system reports it.
    std::uint32_t priorityClass() const;

private:
    void* m_process = nullptr;
    std::uint32_t m_id = 0;
    std::wstring m_commandLine;
};
