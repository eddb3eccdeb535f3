// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pidfd: a descriptor of one process that stays tied to it for as long as
// it is open (pidfd_open and pidfd_send_signal, Linux 5.3). The process id is
// given to a new process as soon as the old one has been reaped, within the
// same clock tick if need be; a pidfd never names another process, so a
// signal sent through it reaches the process it was opened on or nobody.

#include <atomic>
#include <span>
#include <vector>

namespace platform::linux_backend {

// Whether the process or thread a pidfd of either kind holds has ended: its
// pidfd then polls readable. A poll that fails counts as ended too, so that
// no command goes on a guess.
bool PidfdPollsEnded(int pidfd);

class Pidfd {
public:
    Pidfd() = default;
    ~Pidfd();
    Pidfd(Pidfd&& other) noexcept;
    Pidfd& operator=(Pidfd&& other) noexcept;
    Pidfd(const Pidfd&) = delete;
    Pidfd& operator=(const Pidfd&) = delete;

    // A pidfd of the process with this id; one that is not open, with errno
    // set, when no process has the id (ESRCH), the kernel has no pidfds
    // (ENOSYS) or no descriptor is left (EMFILE).
    static Pidfd Open(int processId);

    bool isOpen() const { return m_fd >= 0; }
    // Whether the process has ended (a zombie has): its pidfd then polls
    // readable. A pidfd that is not open holds no process that runs.
    bool hasEnded() const;
    // Whether each of the processes these pidfds hold has ended, as
    // hasEnded tells of each, with one poll for them all: a snapshot checks
    // every process it listed before, and one system call each costs about
    // as much as the rest of the check.
    static std::vector<bool> haveEnded(std::span<const Pidfd* const> pidfds);
    // A second pidfd of the same process, for a holder that may outlive
    // this one; not open when no descriptor is left.
    Pidfd duplicate() const;
    // Sends signal to the process; 0, or -1 with errno set (ESRCH once it
    // has ended).
    int sendSignal(int signal) const;

    // The pidfds open in the program, of every holder on every thread.
    static long openCount() { return s_openCount.load(std::memory_order_relaxed); }

private:
    explicit Pidfd(int fd);
    void close();

    int m_fd = -1;
    static std::atomic<long> s_openCount;
};

} // namespace platform::linux_backend
