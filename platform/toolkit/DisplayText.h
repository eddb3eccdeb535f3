// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text that comes from outside the program (a process's name or command line,
// a value read from a system file) as the window shows it. Such text is
// written by whoever started the process or wrote the file, so it must not
// be able to pose as something else: a right-to-left override would show
// "abc<RLO>gnp.exe-tail" as "abcliat-exe.png", a zero-width space would let
// "ss<ZWSP>hd" read as "sshd", and a terminal escape or line end would
// change how the rest reads. Every character that steers the
// layout or the terminal is shown as a visible mark instead, and the text is
// cut to a length the window can show. Screen readers read the same text.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace toolkit {

// The longest text a name or a value of a system file shows, in UTF-16 code
// units: far more than any label or column has room for.
constexpr qsizetype DisplayTextLength = 1024;

// text as the window shows it. Each character of no glyph of its own that
// steers the layout or hides in the text becomes a visible mark, "<U+202E>":
// every control (C0, line ends and ESC among them, DEL, C1), every format
// character (Unicode's category Cf: the bidirectional embeddings, overrides,
// isolates and marks, the zero-width space U+200B, the joiners U+200C and
// U+200D, the word joiner U+2060, the byte order mark U+FEFF, the soft
// hyphen, the tags) and the line and paragraph separators U+2028 and
// U+2029; everything else stays as it is. A result longer than maxLength
// code units is cut after a whole character or mark and ends with "…", so
// that it still holds at most maxLength code units. Only as much of text is
// read as the result needs, so a command line of megabytes costs no more
// than a short one.
QString DisplayText(QStringView text, qsizetype maxLength = DisplayTextLength);

// The same for UTF-8 bytes, of which only the start the result needs is
// decoded; bytes that are not UTF-8 show as U+FFFD.
QString DisplayTextFromUtf8(QByteArrayView utf8, qsizetype maxLength = DisplayTextLength);

// displayText (a result of DisplayText) inside first-strong isolate marks,
// for text that is set inside a sentence: right-to-left letters of a name
// then cannot move the words and numbers around it.
QString Isolated(const QString& displayText);

} // namespace toolkit
