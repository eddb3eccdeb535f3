// SPDX-License-Identifier: GPL-3.0-or-later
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
            CommandLine::Interpret(QStringList{QStringLiteral("/usr/bin/infosistema")} + row.arguments, {});
        EXPECT_EQ(outcome.request, row.request);
        if (row.request != Request::Refuse)
            continue;
        const QString& text = outcome.answer.text;
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(row.refusal))) << text.toStdString();
        EXPECT_EQ(text.count(u'\n'), 1) << "one line";
    }
}

// The help names what works on the system it runs on; a terminal shows it
// in lines that fit, a message box as paragraphs and a table of two columns.
TEST(CommandLine, TheHelpNamesWhatTheSystemOffers)
{
    const platform::SystemHelp system{QStringLiteral("-style e -reverse"),
                                      QStringLiteral("Veja LEIA-ME.txt, na pasta do programa.")};
    const platform::Answer help =
        CommandLine::Interpret({QStringLiteral("infosistema"), QStringLiteral("-h")}, system).answer;
    EXPECT_TRUE(help.text.contains(QStringLiteral("\nAceita também as opções do Qt, como -style e -reverse.\n"
                                                  "Veja LEIA-ME.txt, na pasta do programa.\n")))
        << help.text.toStdString();
    for (const QString& line : help.text.split(u'\n'))
        EXPECT_LE(line.size(), 80) << line.toStdString();

    ASSERT_EQ(help.boxTable.size(), 2);
    EXPECT_EQ(help.boxTable[0], (std::pair{QStringLiteral("-h, --help"), QStringLiteral("mostra esta ajuda e sai")}));
    EXPECT_EQ(help.boxTable[1].first, QStringLiteral("-v, --version"));
    // The paragraphs of the box unbroken, for the box to wrap.
    ASSERT_EQ(help.boxLead.size(), 2);
    EXPECT_EQ(help.boxLead[0].count(u'\n'), 1) << "the usage, then the purpose";
    EXPECT_TRUE(help.boxLead[0].endsWith(QStringLiteral("uso da memória e da CPU numa janela, "
                                                        "\"Informações sobre o sistema\".")));
    EXPECT_EQ(help.boxClosing, QStringList{QStringLiteral("Aceita também as opções do Qt,\ncomo -style e -reverse.\n"
                                                          "Veja LEIA-ME.txt, na pasta do programa.")});
}

TEST(CommandLine, TheVersionTellsTheLicenceAndThatThereIsNoWarranty)
{
    const CommandLine::Outcome outcome =
        CommandLine::Interpret({QStringLiteral("infosistema"), QStringLiteral("--version")}, {});
    const QStringList lines = outcome.answer.text.split(u'\n');
    ASSERT_EQ(lines.size(), 6) << outcome.answer.text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("infosistema 1.0"));
    EXPECT_EQ(lines[1], QStringLiteral("Copyright (C) 2026 Equipe do infosistema"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Licença GPLv3+: GNU GPL versão 3 ou posterior")));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("NÃO HÁ QUALQUER GARANTIA")));
    EXPECT_TRUE(outcome.answer.boxTable.isEmpty()) << "the box shows the text";
}

} // namespace
