// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A temporary directory that stands in for the system's root: a test puts
// regular files, FIFOs, directories and links where the backend expects its
// files, and points the backend at it.

#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <string>

class ScratchTree {
public:
    // The tree's root, without a trailing slash.
    std::string root() const;

    // Each creates the directories above path (relative to the root).
    void file(const std::string& path, const std::string& contents);
    void fifo(const std::string& path);
    void directory(const std::string& path);
    void link(const std::string& path, const std::string& target);

    // Runs call on a thread of its own; false when it has not returned after
    // timeout. A call blocked in opening or reading one of the tree's FIFOs
    // is then set free by a writer that opens and closes each of them, so
    // that a failing test still ends.
    bool finishesWithin(std::chrono::seconds timeout, const std::function<void()>& call);

private:
    std::string placed(const std::string& path);
    void releaseFifos();

    QTemporaryDir m_directory;
};
