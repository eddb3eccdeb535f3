#include "platform/windows/Win32.h"

#include "platform/CommandLineIO.h"

#include <QByteArray>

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

namespace {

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

void WriteAnswer(const QString& text, AnswerStream stream, const QString& title)
{
    QString lines = text;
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
    ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.trimmed().utf16()),
                  reinterpret_cast<const wchar_t*>(title.utf16()), MB_OK | MB_SETFOREGROUND | icon);
}

} // namespace platform
