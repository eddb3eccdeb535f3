// The command line, read before Qt starts: what each line asks for, Qt's own
// options let through with their values, paths let through, and the one-line
// refusals.

#include "shell/CommandLine.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

using CommandLine::Request;

struct Case {
    QStringList arguments; // after the program's path
    Request request;
    const char* refusal = ""; // the start of the error line, for a refusal
};

TEST(CommandLine, EachLineGetsItsAnswer)
{
    // Paths that exist here: a file (this test program) and a folder.
    const QString file = QCoreApplication::applicationFilePath();
    const QString folder = QDir::tempPath();
    const QString missing = QDir(folder).filePath(QStringLiteral("relatório que não existe.txt"));
    const Case table[] = {
        {{}, Request::OpenWindow},
        {{"--help"}, Request::ShowHelp},
        {{"-h"}, Request::ShowHelp},
        {{"--version"}, Request::ShowVersion},
        {{"-v"}, Request::ShowVersion},
        // Qt's options, with one dash or two, their values taken with them.
        {{"-platform", "offscreen", "-style=fusion", "-reverse"}, Request::OpenWindow},
        {{"--display", ":1", "-name", "monitor", "-qwindowgeometry", "400x300"}, Request::OpenWindow},
        {{"-style", "fusion", "--version"}, Request::ShowVersion},
        {{"--bogus"}, Request::Refuse, "infosistema: opção desconhecida: --bogus"},
        {{"-x"}, Request::Refuse, "infosistema: opção desconhecida: -x"},
        {{"-platform", "offscreen", "-q"}, Request::Refuse, "infosistema: opção desconhecida: -q"},
        {{"relatorio.txt"}, Request::Refuse, "infosistema: argumento inesperado: relatorio.txt"},
        // Files dropped on the program: the window opens, as it would without them.
        {{file}, Request::OpenWindow},
        {{folder, file}, Request::OpenWindow},
        {{"-style", "fusion", file}, Request::OpenWindow},
        {{file, "--version"}, Request::ShowVersion},
        {{file, missing}, Request::Refuse, "infosistema: argumento inesperado: "},
        {{""}, Request::Refuse, "infosistema: argumento inesperado: "},
        {{"--", "-x"}, Request::Refuse, "infosistema: argumento inesperado: -x"},
        {{"-style"}, Request::Refuse, "infosistema: falta o valor de -style"},
        {{"--help=all"}, Request::Refuse, "infosistema: --help não leva valor"},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        const CommandLine::Outcome outcome =
            CommandLine::Interpret(QStringList{QStringLiteral("/usr/bin/infosistema")} + row.arguments);
        EXPECT_EQ(outcome.request, row.request);
        if (row.request != Request::Refuse)
            continue;
        EXPECT_TRUE(outcome.text.startsWith(QString::fromUtf8(row.refusal))) << outcome.text.toStdString();
        EXPECT_EQ(outcome.text.count(u'\n'), 1) << "one line";
    }
}

} // namespace
