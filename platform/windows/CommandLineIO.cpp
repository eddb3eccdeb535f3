// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/Win32.h"

#include "platform/CommandLineIO.h"

#include <QByteArray>

#include <algorithm>
#include <vector>

namespace platform {

QStringList ProgramArguments(int, char*[])
{
    // argv holds the arguments in the ANSI code page, which loses any
    // character outside it (a Japanese file name on a Brazilian system).
    QStringList arguments;
    int count = 0;
    if (::LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int index = 0; index < count; ++index)
            arguments.append(QString::fromWCharArray(wide[index]));
        ::LocalFree(wide);
    }
    return arguments;
}

SystemHelp HelpOnThisSystem()
{
    return {QStringLiteral("-style e -reverse"), QStringLiteral("Veja LEIA-ME.txt, na pasta do programa.")};
}

namespace {

// The widths of the texts in pixels, and the distance between two tab
// stops, in the font message boxes draw their text in. A message box
// expands a tab to the next stop, every eight average characters.
struct BoxFontWidths {
    std::vector<int> widths;
    int tabStop = 0;
};

BoxFontWidths MeasureInBoxFont(const QStringList& texts)
{
    BoxFontWidths measured;
    ::NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return measured;
    const ::HFONT font = ::CreateFontIndirectW(&metrics.lfMessageFont);
    const ::HDC screen = ::GetDC(nullptr);
    const ::HGDIOBJ previous = ::SelectObject(screen, font);
    ::TEXTMETRICW textMetrics{};
    if (::GetTextMetricsW(screen, &textMetrics))
        measured.tabStop = 8 * textMetrics.tmAveCharWidth;
    for (const QString& text : texts) {
        ::SIZE size{};
        ::GetTextExtentPoint32W(screen, reinterpret_cast<const wchar_t*>(text.utf16()), int(text.size()), &size);
        measured.widths.push_back(size.cx);
    }
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(font);
    return measured;
}

// The answer as its message box shows it: the paragraphs, a blank line,
// the table's rows with as many tabs after the first cell as bring the
// second to the first stop past the widest first cell, and the closing
// paragraphs.
QString BoxText(const Answer& answer)
{
    if (answer.boxTable.isEmpty())
        return answer.text.trimmed();
    QStringList firstCells;
    for (const auto& [first, second] : answer.boxTable)
        firstCells.append(first);
    const BoxFontWidths measured = MeasureInBoxFont(firstCells);
    const int tabStop = std::max(measured.tabStop, 1);
    const int widest = measured.widths.empty() ? 0 : *std::max_element(measured.widths.begin(), measured.widths.end());
    const int column = widest / tabStop + 1;
    QStringList rows;
    for (qsizetype row = 0; row < answer.boxTable.size(); ++row) {
        const int width = row < qsizetype(measured.widths.size()) ? measured.widths[std::size_t(row)] : 0;
        const int tabs = std::max(column - width / tabStop, 1);
        rows.append(answer.boxTable[row].first + QString(tabs, u'\t') + answer.boxTable[row].second);
    }
    return (answer.boxLead + QStringList{rows.join(u'\n')} + answer.boxClosing).join(QStringLiteral("\n\n"));
}

bool WriteToConsole(::HANDLE console, const QString& text)
{
    const auto* characters = reinterpret_cast<const wchar_t*>(text.utf16());
    ::DWORD left = ::DWORD(text.size());
    while (left > 0) {
        ::DWORD written = 0;
        if (!::WriteConsoleW(console, characters, left, &written, nullptr) || written == 0)
            return false;
        characters += written;
        left -= written;
    }
    return true;
}

bool WriteToFile(::HANDLE file, const QString& text)
{
    // The console's code page when the program shares one (what type and
    // more then show right), the ANSI code page otherwise.
    ::UINT codePage = ::GetConsoleOutputCP();
    if (codePage == 0)
        codePage = ::GetACP();
    const auto* characters = reinterpret_cast<const wchar_t*>(text.utf16());
    const int size = ::WideCharToMultiByte(codePage, 0, characters, int(text.size()), nullptr, 0, nullptr, nullptr);
    QByteArray bytes(size, Qt::Uninitialized);
    ::WideCharToMultiByte(codePage, 0, characters, int(text.size()), bytes.data(), size, nullptr, nullptr);
    const char* data = bytes.constData();
    ::DWORD left = ::DWORD(bytes.size());
    while (left > 0) {
        ::DWORD written = 0;
        if (!::WriteFile(file, data, left, &written, nullptr) || written == 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

void WriteAnswer(const Answer& answer, AnswerStream stream, const QString& title)
{
    QString lines = answer.text;
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // A program of the GUI subsystem has no console of its own: its streams
    // lead somewhere only when whoever started it gave it some.
    const ::HANDLE handle = ::GetStdHandle(stream == AnswerStream::Error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (handle && handle != reinterpret_cast<::HANDLE>(-1)) {
        ::DWORD mode = 0;
        const bool console = ::GetConsoleMode(handle, &mode);
        if (console ? WriteToConsole(handle, lines) : WriteToFile(handle, lines))
            return;
    }
    const ::UINT icon = stream == AnswerStream::Error ? MB_ICONERROR : MB_ICONINFORMATION;
    ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(BoxText(answer).utf16()),
                  reinterpret_cast<const wchar_t*>(title.utf16()), MB_OK | MB_SETFOREGROUND | icon);
}

} // namespace platform
