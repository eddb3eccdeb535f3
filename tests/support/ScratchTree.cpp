// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScratchTree.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::string ScratchTree::root() const
{
    return m_directory.path().toStdString();
}

// The path must be relative: fs::path's operator/ drops the root when its right side is absolute,
// so "/etc/x" would land outside the tree.
std::string ScratchTree::placed(const std::string& path)
{
    const fs::path full = fs::path(root()) / path;
    fs::create_directories(full.parent_path());
    return full.string();
}

void ScratchTree::file(const std::string& path, const std::string& contents)
{
    std::ofstream(placed(path), std::ios::binary) << contents;
}

void ScratchTree::fifo(const std::string& path)
{
    // mkfifo fails on a name that exists, so a test must remove the old entry first.
    if (::mkfifo(placed(path).c_str(), 0600) != 0)
        throw std::runtime_error("cannot make a FIFO at " + path);
}

void ScratchTree::directory(const std::string& path)
{
    fs::create_directories(placed(path));
}

void ScratchTree::link(const std::string& path, const std::string& target)
{
    // The target is stored as given and not moved under the root, so "/dev/zero" means the
    // system's own device.
    fs::create_symlink(target, placed(path));
}

void ScratchTree::releaseFifos()
{
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root())) {
        if (!entry.is_fifo())
            continue;
        // Succeeds only while a reader waits; closing gives it an end of file.
        const int writer = ::open(entry.path().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    }
}

bool ScratchTree::finishesWithin(std::chrono::seconds timeout, const std::function<void()>& call)
{
    // The packaged task keeps an exception in its future instead of letting it end the program.
    std::packaged_task<void()> task(call);
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    // Recorded before the FIFOs are released, so a call that had to be set free still counts as
    // late.
    const bool finished = done.wait_for(timeout) == std::future_status::ready;
    // Repeated, because a freed call may go on to block in another FIFO.
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        releaseFifos();
    thread.join();
    done.get(); // hands on what the call threw
    return finished;
}
