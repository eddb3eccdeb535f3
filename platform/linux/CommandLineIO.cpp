// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandLineIO.h"

#include <QFile>

#include <cstdio>

namespace platform {

// Decodes each argument with Qt's file-name decoding, and writes an answer in the locale's
// encoding, to stderr for errors and to stdout otherwise.
QStringList ProgramArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QFile::decodeName(argv[index]));
    return arguments;
}

SystemHelp HelpOnThisSystem()
{
    return {QStringLiteral("-platform, -style e -display"), QStringLiteral("Veja infosistema(1).")};
}

void WriteAnswer(const Answer& answer, AnswerStream stream, const QString&)
{
    std::FILE* file = stream == AnswerStream::Error ? stderr : stdout;
    std::fputs(answer.text.toLocal8Bit().constData(), file);
    // stdout is buffered when it is a pipe or a file, so the text is pushed out at once.
    std::fflush(file);
}

} // namespace platform
