// SPDX-License-Identifier: GPL-3.0-or-later
// Starts idle processes for a benchmark that needs a machine with many:
//   idle_processes <count>
// Forks that many children, each of which waits without using the CPU,
// prints "ready" once all run, and waits too. Ending it (SIGTERM, SIGINT or
// SIGHUP) ends its children by their ids. Forked rather than started
// programs, they share their pages and cost the kernel little beyond their
// entries in /proc.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGHUP);
    // Blocked before the forks, so that the children inherit no handler and
    // the parent takes the signal only where it waits for it.
    sigprocmask(SIG_BLOCK, &ending, nullptr);

    std::vector<pid_t> children;
    children.reserve(std::size_t(count > 0 ? count : 0));
    for (long index = 0; index < count; ++index) {
        const pid_t child = ::fork();
        if (child == 0) {
            sigprocmask(SIG_UNBLOCK, &ending, nullptr);
            for (;;)
                ::pause();
        }
        if (child < 0) {
            std::perror("idle_processes: fork");
            break;
        }
        children.push_back(child);
    }
    std::printf("ready %zu\n", children.size());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&ending, &signal);
    for (const pid_t child : children)
        ::kill(child, SIGKILL);
    for (const pid_t child : children)
        ::waitpid(child, nullptr, 0);
    return 0;
}
