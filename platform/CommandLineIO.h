// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's two ends on this operating system: the arguments as the
// system hands them over, and the one place where a command-line answer
// (the help, the version, a refusal) reaches the user. Each backend defines
// them in its own folder, with what the help says of this system alone.
// None of them needs the toolkit to be running.

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace platform {

// The program's arguments, its path first: on Windows from the wide command
// line, so that any file name arrives whole; elsewhere argv as the locale
// encodes file names.
QStringList ProgramArguments(int argc, char* argv[]);

// What the help tells of this system alone: a few of Qt's options that
// work here ("-style e -reverse"), and the sentence that says where to read
// more.
struct SystemHelp {
    QString qtOptions;
    QString furtherReading;
};
SystemHelp HelpOnThisSystem();

// An answer, as a console or a file shows it (text, in lines that fit a
// terminal) and as a message box shows it: a box wraps lines itself and
// draws them in a proportional font, so there its paragraphs come unbroken
// (one a line) and a table's second column is lined up for the box's font.
// Without a table the box shows the text.
struct Answer {
    QString text;
    QStringList boxLead;
    QList<std::pair<QString, QString>> boxTable;
    QStringList boxClosing;
};

enum class AnswerStream { Output, Error };

// Writes the answer to the stream: to a console in its own characters, to a
// file or pipe in the encoding the system's text tools read. A program that
// has neither, such as a Windows program started from Explorer or by a file
// dropped on it, shows the answer in a message box with this title (an
// information box for the output, an error box for an error).
void WriteAnswer(const Answer& answer, AnswerStream stream, const QString& title);

} // namespace platform
