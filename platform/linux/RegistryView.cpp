// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/RegistryView.h"

#include <algorithm>

namespace platform::linux_backend {

namespace {

// Every right that only reads a key (KEY_READ): query, enumerate, notify and
// read its security descriptor.
constexpr DWORD ReadAccess = 0x20019;

std::string lowerCase(std::string_view text)
{
    // Only ASCII letters are folded, whatever the locale, so the bytes of UTF-8 characters stay as
    // they are.
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : char(c);
    });
    return lowered;
}

std::string joinPath(const std::string& parent, std::string_view child)
{
    // The root's path is empty, so a key directly below it gets no leading backslash; parent is
    // already in lower case.
    if (parent.empty())
        return lowerCase(child);
    if (child.empty())
        return parent;
    return parent + '\\' + lowerCase(child);
}

} // namespace

RegistryValue RegistryValue::text(std::string_view text)
{
    RegistryValue value{REG_SZ, std::vector<BYTE>(text.begin(), text.end())};
    // The NUL is part of the data and of the size query reports: "abc" takes 4 bytes.
    value.data.push_back(0);
    return value;
}

RegistryValue RegistryValue::number(DWORD number)
{
    return RegistryValue{REG_DWORD,
                         {BYTE(number), BYTE(number >> 8), BYTE(number >> 16), BYTE(number >> 24)}};
}

void RegistryView::addKey(std::string_view path)
{
    const std::string lowered = lowerCase(path);
    m_keys[""];
    // Indexing creates a missing key and leaves an existing one's values alone. For "a\b\c" the
    // loop adds "a" and "a\b", and the line after it adds the full path.
    for (std::size_t separator = lowered.find('\\'); separator != std::string::npos;
         separator = lowered.find('\\', separator + 1))
        m_keys[lowered.substr(0, separator)];
    m_keys[lowered];
}

void RegistryView::setValue(std::string_view keyPath, std::string_view name, RegistryValue value)
{
    addKey(keyPath);
    m_keys[lowerCase(keyPath)][lowerCase(name)] = std::move(value);
}

LONG RegistryView::open(HKEY root, const char* subKey, DWORD access, HKEY& result)
{
    std::string parent;
    // HKEY_LOCAL_MACHINE has no entry in m_openKeys; the empty parent path stands for it.
    if (root != HKEY_LOCAL_MACHINE) {
        const auto opened = m_openKeys.find(root);
        if (opened == m_openKeys.end())
            return ERROR_INVALID_HANDLE;
        parent = opened->second;
    }
    if (access & ~ReadAccess)
        return ERROR_ACCESS_DENIED;
    std::string path = joinPath(parent, subKey ? subKey : "");
    // The root opens even before addKey has created its entry in m_keys.
    if (!path.empty() && !m_keys.count(path))
        return ERROR_FILE_NOT_FOUND;
    // Handles count upwards and are not reused after close; opening one key twice gives two
    // independent handles.
    result = m_nextHandle++;
    m_openKeys.emplace(result, std::move(path));
    return ERROR_SUCCESS;
}

LONG RegistryView::query(HKEY key, const char* valueName, DWORD& type, BYTE* data, DWORD& size) const
{
    const auto opened = m_openKeys.find(key);
    if (opened == m_openKeys.end())
        return ERROR_INVALID_HANDLE;
    // An opened root may still have no entry here, when no key was ever added.
    const auto values = m_keys.find(opened->second);
    if (values == m_keys.end())
        return ERROR_FILE_NOT_FOUND;
    // A null name is looked up as the empty name.
    const auto value = values->second.find(lowerCase(valueName ? valueName : ""));
    if (value == values->second.end())
        return ERROR_FILE_NOT_FOUND;

    const std::vector<BYTE>& bytes = value->second.data;
    const DWORD needed = DWORD(bytes.size());
    // A short buffer gets only the needed size back; type and data stay untouched.
    if (data && needed > size) {
        size = needed;
        return ERROR_MORE_DATA;
    }
    type = value->second.type;
    if (data)
        std::copy(bytes.begin(), bytes.end(), data);
    size = needed;
    return ERROR_SUCCESS;
}

LONG RegistryView::close(HKEY key)
{
    // Only the handle goes, the key and its values stay; closing a handle twice reports
    // ERROR_INVALID_HANDLE.
    return m_openKeys.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

} // namespace platform::linux_backend
