// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/Pidfd.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::linux_backend {

std::atomic<long> Pidfd::s_openCount{0};

Pidfd::Pidfd(int fd)
    : m_fd(fd)
{
    if (m_fd >= 0)
        s_openCount.fetch_add(1, std::memory_order_relaxed);
}

Pidfd::~Pidfd()
{
    close();
}

Pidfd::Pidfd(Pidfd&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

Pidfd& Pidfd::operator=(Pidfd&& other) noexcept
{
    if (this != &other) {
        // Without this the descriptor held so far would leak and stay counted.
        close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void Pidfd::close()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    s_openCount.fetch_sub(1, std::memory_order_relaxed);
}

Pidfd Pidfd::Open(int processId)
{
    // Close-on-exec without asking: a pidfd never passes to a program started.
    return Pidfd(int(::syscall(SYS_pidfd_open, processId, 0)));
}

bool PidfdPollsEnded(int pidfd)
{
    pollfd waiting{pidfd, POLLIN, 0};
    return ::poll(&waiting, 1, 0) != 0;
}

bool Pidfd::hasEnded() const
{
    return m_fd < 0 || PidfdPollsEnded(m_fd);
}

std::vector<bool> Pidfd::haveEnded(std::span<const Pidfd* const> pidfds)
{
    std::vector<pollfd> polled;
    polled.reserve(pidfds.size());
    for (const Pidfd* pidfd : pidfds)
        polled.push_back({pidfd->m_fd, POLLIN, 0});
    std::vector<bool> ended(pidfds.size());
    if (::poll(polled.data(), nfds_t(polled.size()), 0) < 0) {
        // More pidfds than the limit of descriptors now lets one poll take
        // (it was lowered since they were opened): one at a time.
        for (std::size_t index = 0; index < pidfds.size(); ++index)
            ended[index] = pidfds[index]->hasEnded();
        return ended;
    }
    // poll passes over a descriptor of -1: a pidfd that is not open holds
    // no process that runs.
    for (std::size_t index = 0; index < pidfds.size(); ++index)
        ended[index] = polled[index].fd < 0 || polled[index].revents != 0;
    return ended;
}

Pidfd Pidfd::duplicate() const
{
    if (m_fd < 0)
        return Pidfd();
    // A failed fcntl gives -1, which the constructor neither counts nor treats as open.
    return Pidfd(::fcntl(m_fd, F_DUPFD_CLOEXEC, 0));
}

int Pidfd::sendSignal(int signal) const
{
    if (m_fd < 0) {
        errno = ESRCH;
        return -1;
    }
    return int(::syscall(SYS_pidfd_send_signal, m_fd, signal, nullptr, 0));
}

} // namespace platform::linux_backend
