// Starts the given number of idle processes, which end with this one: the
// load of a busy system's process list, for the snapshot benchmarks.
//   idle_processes <count>
// Prints "ready" once all are started, then waits to be ended.

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    const long count = argc > 1 ? std::atol(argv[1]) : 0;
    const pid_t parent = getpid();
    for (long started = 0; started < count; ++started) {
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 1;
        }
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(0);
            for (;;)
                pause();
        }
    }
    std::puts("ready");
    std::fflush(stdout);
    for (;;)
        pause();
}
