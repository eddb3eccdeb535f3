// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/WindowsRegistry.h"

#include "platform/windows/Utf16Text.h"
#include "platform/windows/Win32.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace platform::windows_backend {

namespace {

// The value's type and data as the system stores them.
LONG ReadValue(::HKEY key, const std::u16string& name, ::DWORD& type, std::vector<BYTE>& bytes)
{
    ::DWORD size = 0;
    LONG result = ::RegQueryValueExW(key, WideText(name), nullptr, &type, nullptr, &size);
    while (result == ERROR_SUCCESS) {
        bytes.resize(size);
        result = ::RegQueryValueExW(key, WideText(name), nullptr, &type, bytes.data(), &size);
        if (result != ERROR_MORE_DATA) {
            bytes.resize(size);
            break;
        }
        result = ERROR_SUCCESS; // the value grew meanwhile: size holds its new size
    }
    return result;
}

bool IsText(::DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// Text data in UTF-8, every NUL kept: the ending one and those between the
// texts of a list. An odd last byte, which is half of no character, goes.
// The system stores what the writer gave, which may lack the ending NUL;
// the program is promised one, so it is added where missing.
std::vector<BYTE> Utf8Data(const std::vector<BYTE>& utf16)
{
    std::u16string text(utf16.size() / 2, u'\0');
    std::memcpy(text.data(), utf16.data(), text.size() * 2);
    if (text.empty() || text.back() != u'\0')
        text += u'\0';
    const std::string utf8 = Utf8FromUtf16(text);
    return std::vector<BYTE>(utf8.begin(), utf8.end());
}

} // namespace

WindowsRegistry::~WindowsRegistry()
{
    for (const auto& [handle, key] : m_keys)
        ::RegCloseKey(static_cast<::HKEY>(key));
}

LONG WindowsRegistry::RegOpenKeyExA(HKEY root, const char* subKey, DWORD, DWORD access, HKEY& result)
{
    ::HKEY parent = nullptr;
    if (root == HKEY_LOCAL_MACHINE) {
        parent = reinterpret_cast<::HKEY>(HKEY_LOCAL_MACHINE); // the same number as the system's
    } else {
        const auto opened = m_keys.find(root);
        if (opened == m_keys.end())
            return ERROR_INVALID_HANDLE;
        parent = static_cast<::HKEY>(opened->second);
    }
    if (access & ~KEY_QUERY_VALUE)
        return ERROR_ACCESS_DENIED;

    ::HKEY key = nullptr;
    const std::u16string path = Utf16FromUtf8(subKey ? subKey : "");
    const LONG opened = ::RegOpenKeyExW(parent, WideText(path), 0, KEY_QUERY_VALUE, &key);
    if (opened != ERROR_SUCCESS)
        return opened;
    result = m_nextHandle++;
    m_keys.emplace(result, key);
    return ERROR_SUCCESS;
}

LONG WindowsRegistry::RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD& type, BYTE* data,
                                       DWORD& size)
{
    const auto opened = m_keys.find(key);
    if (opened == m_keys.end())
        return ERROR_INVALID_HANDLE;
    ::DWORD storedType = 0;
    std::vector<BYTE> bytes;
    const LONG read = ReadValue(static_cast<::HKEY>(opened->second), Utf16FromUtf8(valueName ? valueName : ""),
                                storedType, bytes);
    if (read != ERROR_SUCCESS)
        return read;
    if (IsText(storedType))
        bytes = Utf8Data(bytes);

    const auto needed = DWORD(bytes.size());
    if (data && needed > size) {
        size = needed;
        return ERROR_MORE_DATA;
    }
    type = storedType;
    if (data)
        std::copy(bytes.begin(), bytes.end(), data);
    size = needed;
    return ERROR_SUCCESS;
}

LONG WindowsRegistry::RegCloseKey(HKEY key)
{
    const auto opened = m_keys.find(key);
    if (opened == m_keys.end())
        return ERROR_INVALID_HANDLE;
    const LONG closed = ::RegCloseKey(static_cast<::HKEY>(opened->second));
    m_keys.erase(opened);
    return closed;
}

} // namespace platform::windows_backend
