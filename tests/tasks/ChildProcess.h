// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A child process of the live tests, started from the test child program
// with a given number of threads, and always ended by its own id.

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChildProcess {
public:
    // Starts the child, from program (the test child, or a link to it), and
    // waits until the kernel shows all its threads; work: the child
    // program's further arguments ("spin", "hold 100").
    explicit ChildProcess(int threads, const std::vector<std::string>& work = {},
                          const std::string& program = TASKS_TEST_CHILD);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Kills the child unless it has ended, and reaps it.
    ~ChildProcess();

    pid_t id() const { return m_id; }
    // The wait status once the child has ended; none when it still runs
    // after timeout.
    std::optional<int> waitForEnd(std::chrono::milliseconds timeout);
    bool isRunning();
    void end();

private:
    pid_t m_id = -1;
    std::optional<int> m_status;
};

// The nice value of each thread of a process, as the kernel reports it.
std::vector<long> NiceOfEachThread(pid_t process);

// Makes id the next one the kernel hands out in the caller's pid namespace,
// unless another process takes it first, by setting the id it handed out
// last, which only the namespace's owner may (see InPidNamespace). False when
// refused.
bool SetNextProcessId(pid_t id);

// Starts a child that takes the given id (see SetNextProcessId). Empty when
// another process won the id.
std::unique_ptr<ChildProcess> ChildWithId(pid_t id);
