// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the system's files: only regular files are read, nothing blocks,
// links are followed only where asked, and reads stop at their limit.

#include "platform/linux/ProcFiles.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>

#include <array>

#include <fcntl.h>
#include <unistd.h>

using namespace platform::linux_backend;
using namespace std::chrono_literals;

namespace {

// Checks the readers of system files against a scratch tree that holds a regular file, a FIFO, a
// directory and a link to each. The fixture builds the tree before a test body runs, and path()
// turns an entry's name into the full path the readers are given. Reads that could hang on a FIFO
// with no writer run under a five-second bound, so a blocking open fails the test instead of
// stalling the run. The last test reads the live proc file system and uses the tree as a place
// that is not one.
class SystemFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.file("regular", "text\n");
        tree.fifo("fifo");
        tree.directory("directory");
        tree.link("link-to-regular", "regular");
        tree.link("link-to-fifo", "fifo");
        tree.link("link-to-directory", "directory");
    }

    std::string path(const char* name) const { return tree.root() + "/" + name; }

    ScratchTree tree;
};

TEST_F(SystemFiles, OnlyRegularFilesAreReadAndNothingBlocks)
{
    struct Case {
        const char* name;
        Links links;
        bool read;
    };
    const Case cases[] = {
        {"regular", Links::Refuse, true},
        {"fifo", Links::Refuse, false},
        {"directory", Links::Refuse, false},
        {"missing", Links::Refuse, false},
        {"link-to-regular", Links::Refuse, false},
        {"link-to-regular", Links::Follow, true},
        {"link-to-fifo", Links::Follow, false},
        {"link-to-directory", Links::Follow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string content = "old";
        bool read = false;
        ASSERT_TRUE(tree.finishesWithin(5s, [&] {
            read = ReadFileStart(AT_FDCWD, path(c.name).c_str(), content, 4096, c.links);
        })) << "the read blocked";
        EXPECT_EQ(read, c.read);
        // What a refused read leaves in content is not checked, so neither the old text nor an
        // empty string is promised.
        if (c.read) {
            EXPECT_EQ(content, "text\n");
        }
    }
}

TEST_F(SystemFiles, AReadStopsAtItsLimit)
{
    tree.file("long", std::string(100'000, 'x'));
    std::string content;
    // 4100 is no multiple of 4096, so a reader that fetched only whole blocks of that size would
    // return too little or too much.
    ASSERT_TRUE(ReadFileStart(AT_FDCWD, path("long").c_str(), content, 4100));
    EXPECT_EQ(content, std::string(4100, 'x'));
}

TEST_F(SystemFiles, AKeptOpenFileReadsOnlyARegularFile)
{
    for (const char* name : {"fifo", "directory", "link-to-regular"}) {
        KeptOpenProcFile file(path(name));
        std::string content;
        // Starts as true so that the check below passes only when the call has run and reported
        // failure.
        bool read = true;
        ASSERT_TRUE(tree.finishesWithin(5s, [&] { read = file.ReadFromStart(content, 4096); })) << name;
        EXPECT_FALSE(read) << name;
    }
    KeptOpenProcFile regular(path("regular"));
    std::string content;
    ASSERT_TRUE(regular.ReadFromStart(content, 4096));
    EXPECT_EQ(content, "text\n");
}

TEST_F(SystemFiles, OnlyAProcFileSystemIsReadAsProc)
{
    const int proc = OpenProcDirectory();
    ASSERT_GE(proc, 0);
    std::array<char, 4096> buffer;
    const std::optional<std::string_view> stat = ReadProcFileOnce(proc, "self/stat", buffer);
    ::close(proc);
    ASSERT_TRUE(stat);
    // The line must start with the process id and a space: for id 1234 the first five characters
    // are "1234 ". The space keeps a longer id such as 12345 from matching.
    EXPECT_EQ(stat->substr(0, std::to_string(getpid()).size() + 1), std::to_string(getpid()) + " ");

    EXPECT_EQ(OpenProcDirectory(tree.root().c_str()), -1);
    EXPECT_EQ(OpenProcDirectory((tree.root() + "/regular").c_str()), -1);
}

} // namespace
