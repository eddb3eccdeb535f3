// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildProcess.h"

#include "platform/linux/ProcFiles.h"
#include "platform/linux/ProcParsing.h"

#include <csignal>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

using namespace platform::linux_backend;

namespace {

// Empty when the file can't be read, as when the process or thread has ended since its path was
// built.
std::optional<ProcStat> StatOf(const std::string& path)
{
    std::string content;
    if (!ReadFileStart(AT_FDCWD, path.c_str(), content, 4096))
        return std::nullopt;
    return ParseProcStat(content);
}

} // namespace

ChildProcess::ChildProcess(int threads, const std::vector<std::string>& work, const std::string& program)
{
    // The argument pointers lead into these strings, so the list must be complete before the first
    // pointer is taken and must outlive the spawn. Two threads with the work "hold", "100" give
    // program, "2", "hold", "100" and the closing null.
    std::vector<std::string> texts{program, std::to_string(threads)};
    texts.insert(texts.end(), work.begin(), work.end());
    std::vector<char*> arguments;
    for (std::string& text : texts)
        arguments.push_back(text.data());
    arguments.push_back(nullptr);
    if (posix_spawn(&m_id, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        throw std::runtime_error("cannot start " + program);
    // Until the exec, the child still bears the test's name; the exec names
    // it a moment before it sets up its command line.
    const std::string kernelName = program.substr(program.rfind('/') + 1, 15);
    const std::string folder = "/proc/" + std::to_string(m_id);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::optional<ProcStat> stat = StatOf(folder + "/stat");
        std::string commandLine;
        // Linux keeps only 15 characters of a process name, hence the shortened name compared
        // here. The command line is checked last, since it may still be empty just after the exec.
        if (stat && stat->threads == threads && stat->name == kernelName
            && ReadFileStart(AT_FDCWD, (folder + "/cmdline").c_str(), commandLine, 1) && !commandLine.empty())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A constructor that throws gets no destructor call, so the child is killed and reaped here.
    end();
    throw std::runtime_error("the child did not start its threads");
}

ChildProcess::~ChildProcess()
{
    end();
}

std::optional<int> ChildProcess::waitForEnd(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // A status already collected is returned at once, since a reaped id can't be waited for again.
    // The deadline is checked only after waitpid, so a timeout of 0 still polls once.
    while (!m_status) {
        int status = 0;
        if (::waitpid(m_id, &status, WNOHANG) == m_id)
            m_status = status;
        else if (std::chrono::steady_clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return m_status;
}

bool ChildProcess::isRunning()
{
    return !waitForEnd(std::chrono::milliseconds(0));
}

void ChildProcess::end()
{
    // An id of -1 would make kill signal every process it may, and a reaped id may already belong
    // to another process.
    if (m_id <= 0 || m_status)
        return;
    ::kill(m_id, SIGKILL);
    int status = 0;
    if (::waitpid(m_id, &status, 0) == m_id)
        m_status = status;
}

std::vector<long> NiceOfEachThread(pid_t process)
{
    const std::string task = "/proc/" + std::to_string(process) + "/task";
    std::vector<long> nices;
    // A thread that ends between the listing and the read is left out.
    for (long thread : NumericEntries(task.c_str()))
        if (const std::optional<ProcStat> stat = StatOf(task + "/" + std::to_string(thread) + "/stat"))
            nices.push_back(stat->nice);
    return nices;
}

bool SetNextProcessId(pid_t id)
{
    // The kernel takes the writer's own namespace, whichever /proc the file
    // is reached through.
    std::ofstream lastId("/proc/sys/kernel/ns_last_pid");
    // For 500 this writes 499.
    lastId << id - 1;
    // The flush forces the write now, so that a refusal shows in the result.
    return bool(lastId.flush());
}

std::unique_ptr<ChildProcess> ChildWithId(pid_t id)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (!SetNextProcessId(id))
            return nullptr;
        // A child with another id is killed and reaped at the end of its round, before the next
        // try.
        auto child = std::make_unique<ChildProcess>(1);
        if (child->id() == id)
            return child;
    }
    return nullptr;
}
