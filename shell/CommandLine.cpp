// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CommandLine.h"

#include "shell/ApplicationInfo.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace CommandLine {

namespace {

const QString ProgramName = ApplicationInfo::Name();

struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("mostra esta ajuda e sai")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("mostra a versão e sai")};
};

// The options that QGuiApplication, QApplication and the X11 platform take
// out of the command line themselves (Qt 6). Knowing them here lets the whole
// command line be judged before Qt starts, so that a refusal needs no display.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption QtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowtitle", true}, {"qwindowicon", true},
    {"geometry", true}, {"title", true}, {"icon", true}, {"display", true}, {"name", true},
    {"session", true}, {"style", true}, {"stylesheet", true}, {"qmljsdebugger", true},
    {"reverse", false}, {"widgetcount", false}, {"testability", false},
};

// A paragraph in lines of at most 72 characters, broken at blanks.
QString WrappedParagraph(const QString& paragraph)
{
    constexpr qsizetype Width = 72;
    QStringList lines;
    QString line;
    for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > Width) {
            lines.append(line);
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    lines.append(line);
    return lines.join(u'\n');
}

void addQtOptions(QCommandLineParser& parser)
{
    for (const QtOption& qtOption : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(qtOption.name));
        if (qtOption.takesValue)
            option.setValueName(QStringLiteral("valor"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Qt's own help text is in English unless its translations are loaded; this
// one is written from the same option list, in Portuguese.
platform::Answer help(const Options& options, const platform::SystemHelp& system)
{
    const QString usage = QStringLiteral("Uso: %1 [opções]").arg(ProgramName);
    const QString purpose = QStringLiteral("Mostra os dados do computador, os processos em execução e o uso da "
                                           "memória e da CPU numa janela, \"Informações sobre o sistema\".");
    const QString qtOptions = QStringLiteral("Aceita também as opções do Qt, como %1.").arg(system.qtOptions);

    platform::Answer answer;
    answer.text = usage + u'\n' + WrappedParagraph(purpose) + QStringLiteral("\n\nOpções:\n");
    for (const QCommandLineOption* option : {&options.help, &options.version}) {
        const QStringList names = option->names();
        const QString spelled = QStringLiteral("-%1, --%2").arg(names.at(0), names.at(1));
        answer.text += QStringLiteral("  %1  %2\n").arg(spelled.leftJustified(16), option->description());
        answer.boxTable.append({spelled, option->description()});
    }
    answer.text += u'\n' + WrappedParagraph(qtOptions) + u'\n' + WrappedParagraph(system.furtherReading) + u'\n';
    answer.boxLead = {usage + u'\n' + purpose, QStringLiteral("Opções:")};
    // A box may break a line after any hyphen, also inside an option's
    // name: the options get a line of their own.
    answer.boxClosing = {QStringLiteral("Aceita também as opções do Qt,\ncomo %1.\n").arg(system.qtOptions)
                         + system.furtherReading};
    return answer;
}

// An answer that a box shows as a terminal does.
platform::Answer plainAnswer(const QString& text)
{
    platform::Answer answer;
    answer.text = text;
    return answer;
}

// The version as GNU programs tell it: who holds the copyright, under which
// licence, and that there is no warranty.
platform::Answer version()
{
    return plainAnswer(QStringLiteral("%1 %2\n"
                                      "Copyright (C) %3\n"
                                      "Licença GPLv3+: GNU GPL versão 3 ou posterior "
                                      "<https://gnu.org/licenses/gpl.html>.\n"
                                      "Este é um software livre: você é livre para alterá-lo e redistribuí-lo.\n"
                                      "NÃO HÁ QUALQUER GARANTIA, na máxima extensão permitida em lei.\n")
                           .arg(ProgramName, ApplicationInfo::Version(), ApplicationInfo::Copyright()));
}

Outcome refusal(const QString& reason)
{
    return {Request::Refuse, plainAnswer(QStringLiteral("%1: %2 (veja %1 --help)\n").arg(ProgramName, reason))};
}

// What the parser found wrong besides an unknown name, in Portuguese: its own
// texts ("Missing value after '-style'.", "Unexpected value after '--help'.")
// are English, since no translation is loaded before Qt starts.
QString valueError(const QString& parserError)
{
    const qsizetype open = parserError.indexOf(u'\'');
    const qsizetype close = parserError.lastIndexOf(u'\'');
    if (open < 0 || close <= open)
        return parserError;
    const QString option = parserError.mid(open + 1, close - open - 1);
    if (parserError.startsWith(QLatin1String("Missing value")))
        return QStringLiteral("falta o valor de %1").arg(option);
    if (parserError.startsWith(QLatin1String("Unexpected value")))
        return QStringLiteral("%1 não leva valor").arg(option);
    return parserError;
}

} // namespace

Outcome Interpret(const QStringList& arguments, const platform::SystemHelp& system)
{
    const Options options;
    QCommandLineParser parser;
    // Qt's own options are written with one dash: -platform is one name, not
    // the letters p, l, a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(options.help);
    parser.addOption(options.version);
    addQtOptions(parser);

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty())
            return refusal(valueError(parser.errorText()));
        const QString dashes = unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
        return refusal(QStringLiteral("opção desconhecida: %1%2").arg(dashes, unknown.first()));
    }
    if (parser.isSet(options.help))
        return {Request::ShowHelp, help(options, system)};
    if (parser.isSet(options.version))
        return {Request::ShowVersion, version()};
    // Files dropped on the program, or opened with it, arrive as paths; the
    // program reads none, but opens its window all the same.
    for (const QString& argument : parser.positionalArguments())
        if (!QFileInfo::exists(argument))
            return refusal(QStringLiteral("argumento inesperado: %1").arg(argument));
    return {};
}

} // namespace CommandLine
