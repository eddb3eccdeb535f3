#pragma once
// The command line's two ends on this operating system: the arguments as the
// system hands them over, and the one place where a command-line answer
// (the help, the version, a refusal) reaches the user. Each backend defines
// both in its own folder. Neither needs the toolkit to be running.

#include <QString>
#include <QStringList>

namespace platform {

// The program's arguments, its path first: on Windows from the wide command
// line, so that any file name arrives whole; elsewhere argv as the locale
// encodes file names.
QStringList ProgramArguments(int argc, char* argv[]);

enum class AnswerStream { Output, Error };

// Writes the text to the stream: to a console in its own characters, to a
// file or pipe in the encoding the system's text tools read. A program that
// has neither, such as a Windows program started from Explorer or by a file
// dropped on it, shows the text in a message box with this title (an
// information box for the output, an error box for an error).
void WriteAnswer(const QString& text, AnswerStream stream, const QString& title);

} // namespace platform
