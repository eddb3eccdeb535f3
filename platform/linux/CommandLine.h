// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the listing keeps of a process's command line, /proc/<id>/cmdline:
// the process writes it, and it may be megabytes (the arguments of every
// program it starts, or a text it wrote over them), so it is taken a piece
// at a time and only what is kept stays: the last path component of argv[0],
// which names the process, and the start of the text as ps shows it, its
// arguments parted by blanks, as much of it as the window shows.

#include "platform/Records.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::linux_backend {

class CommandLine {
public:
    // keptLength: the most of the text kept, in UTF-16 code units (more
    // than 1).
    explicit CommandLine(std::size_t keptLength);

    // Takes the next piece of the file, in the file's order. Whether more
    // of it could still change what is kept: false once argv[0] has ended
    // and the text is known to go on past what is kept.
    bool take(std::string_view piece);

    // Whether nothing was taken: the file was empty, as a kernel thread's
    // and, until exec has set up its arguments, a new program's are.
    bool empty() const { return !m_anyTaken; }
    // Once the pieces are taken; wholeFileRead: whether they reached the
    // end of the file, or the reading stopped short of it.
    //
    // argv[0] (up to the first NUL, or the end of the file) as far as the
    // listed name needs it (ListedName): its last path component, at most
    // MAX_PATH bytes of it; empty when the reading stopped inside argv[0].
    std::string argumentZero(bool wholeFileRead) const;
    // The text, at most keptLength code units: one that goes on past that,
    // or whose end was not read, is cut after a whole character and ends
    // with "…". Trailing NULs, with which a process pads a text it wrote
    // over its arguments, are not part of it.
    std::u16string text(bool wholeFileRead) const;

private:
    void append(char byte);

    std::size_t m_keptLength;
    // Bytes of UTF-8 that hold more than keptLength code units' worth.
    std::size_t m_keptBytes;
    bool m_anyTaken = false;
    bool m_inArgumentZero = true;
    std::string m_lastComponent;
    std::string m_text; // NULs as blanks, but the run of them at its end
    std::size_t m_pendingNuls = 0;
    bool m_goesOn = false; // text came past what is kept
};

} // namespace platform::linux_backend
