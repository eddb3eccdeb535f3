// SPDX-License-Identifier: GPL-3.0-or-later
// GetRegistryValue on a scripted registry: how each kind of data becomes
// text, the buffer's limit, and the calls it makes on every path.

#include "platform/fake/FakeServices.h"
#include "shell/frmMain.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// Runs the form's GetRegistryValue on FakeServices, which holds the values a test puts in and
// records each registry call as text. The fixture builds the window on the fake and then empties
// the record, so the calls a test sees by index come from its own reads. Tests compare the text
// returned, the recorded calls and the number of handles left open.
const std::string Key = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";

// Takes a string_view so that NULs inside and at the end of an sv literal are kept: "abc\0"sv
// gives four bytes, where a plain C string would end at three.
std::vector<BYTE> bytes(std::string_view text) { return std::vector<BYTE>(text.begin(), text.end()); }

class RegistryValue : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<frmMain>(fake);
        // The window reads the system's description while it is built; clearing here makes
        // calls[0] the first call of the test.
        fake.calls.clear();
    }

    QString read(const std::string& key, const std::string& name)
    {
        return window->MyComputer().GetRegistryValue(HKEY_LOCAL_MACHINE, QString::fromStdString(key),
                                                     QString::fromStdString(name));
    }

    // Declared before the window, and so destroyed after it, because the window goes on using the
    // fake.
    FakeServices fake;
    std::unique_ptr<frmMain> window;
};

struct DataCase {
    const char* what;
    DWORD type;
    std::vector<BYTE> data;
    QString expected;
};

TEST_F(RegistryValue, TurnsEachKindOfDataIntoText)
{
    using namespace std::string_view_literals;
    // One final NUL is dropped and no more. Numbers lie with the lowest byte first: 0x08, 0x07 is
    // 0x0708, which is 1800.
    const std::vector<DataCase> cases = {
        {"text with its NUL", REG_SZ, bytes("abc\0"sv), QStringLiteral("abc")},
        {"text without its NUL", REG_SZ, bytes("abc"sv), QStringLiteral("abc")},
        {"text with two NULs keeps one", REG_SZ, bytes("abc\0\0"sv), QString("abc") + QChar(0)},
        {"list of texts keeps the inner NULs", REG_MULTI_SZ, bytes("one\0two\0\0"sv),
         QString("one") + QChar(0) + "two" + QChar(0)},
        {"raw bytes lose a final zero", REG_BINARY, {'A', 0x01, 'B', 0x00}, QString("A") + QChar(1) + "B"},
        {"text to expand stays unexpanded", REG_EXPAND_SZ, bytes("%SystemRoot%\\x\0"sv),
         QStringLiteral("%SystemRoot%\\x")},
        {"text in the system's code page", REG_SZ, bytes("S\xC3\xA3o Paulo\0"sv), QStringLiteral("São Paulo")},
        {"number 1800", REG_DWORD, {0x08, 0x07, 0x00, 0x00}, QStringLiteral("1800")},
        {"number 2400", REG_DWORD, {0x60, 0x09, 0x00, 0x00}, QStringLiteral("2400")},
        {"number 65536", REG_DWORD, {0x00, 0x00, 0x01, 0x00}, QStringLiteral("65536")},
        {"number 16777216", REG_DWORD, {0x00, 0x00, 0x00, 0x01}, QStringLiteral("16777216")},
        {"number 0", REG_DWORD, {0x00, 0x00, 0x00, 0x00}, QStringLiteral("0")},
        {"number with its highest bit set reads as unsigned", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF},
         QStringLiteral("4294967295")},
        {"a value with no data", REG_SZ, {}, QString()},
    };
    for (const DataCase& c : cases) {
        // Every case sets the same value anew, so the label is what tells a failure's case.
        fake.setRegistryBytes(Key, "Value", c.type, c.data);
        EXPECT_EQ(read(Key, "Value"), c.expected) << c.what;
    }
}

TEST_F(RegistryValue, ReadsDataOfExactlyTheBufferSizeAndRefusesMore)
{
    // The data has no final zero to lose, so all 1024 characters must come back. One byte more
    // gives empty text, not a shortened one.
    fake.setRegistryBytes(Key, "Fits", REG_BINARY, std::vector<BYTE>(1024, 'x'));
    fake.setRegistryBytes(Key, "TooLong", REG_BINARY, std::vector<BYTE>(1025, 'x'));
    EXPECT_EQ(read(Key, "Fits"), QString(1024, QLatin1Char('x')));
    EXPECT_EQ(read(Key, "TooLong"), QString());
}

TEST_F(RegistryValue, AsksForTheValueWithTheWholeBufferAndClosesTheKey)
{
    fake.setRegistryText(Key, "VendorIdentifier", "GenuineIntel");
    EXPECT_EQ(read(Key, "VendorIdentifier"), QStringLiteral("GenuineIntel"));
    ASSERT_EQ(fake.calls.size(), 3u);
    // -2147483646 is HKEY_LOCAL_MACHINE, 0x80000002, printed as a signed 32-bit number; the final
    // 1 is KEY_QUERY_VALUE.
    EXPECT_EQ(fake.calls[0], "RegOpenKeyExA(-2147483646, \"" + Key + "\", 0, 1)");
    // "RegQueryValueExA(" is 17 characters long, so the handle runs from there to the first comma.
    // Its number is read from the record since the fake chooses it.
    const std::string handle = fake.calls[1].substr(17, fake.calls[1].find(',') - 17);
    EXPECT_EQ(fake.calls[1], "RegQueryValueExA(" + handle + ", \"VendorIdentifier\", 0, 1024)");
    EXPECT_EQ(fake.calls[2], "RegCloseKey(" + handle + ")");
    EXPECT_EQ(fake.openHandleCount(), 0);
}

TEST_F(RegistryValue, FailuresGiveEmptyTextAndStillCloseTheKey)
{
    fake.setRegistryText(Key, "Identifier", "x86 Family 6");

    EXPECT_EQ(read("SOFTWARE\\Missing", "Identifier"), QString());
    EXPECT_EQ(fake.callsTo("RegQueryValueExA").size(), 0u);
    // The close is made even after a failed open, with the handle still 0.
    EXPECT_EQ(fake.calls.back(), "RegCloseKey(0)");

    fake.calls.clear();
    EXPECT_EQ(read(Key, "Missing"), QString());
    ASSERT_EQ(fake.calls.size(), 3u);
    EXPECT_EQ(fake.calls[2].rfind("RegCloseKey(", 0), 0u);
    // Here the open worked and only the query failed, so the handle closed must be a real one.
    EXPECT_NE(fake.calls[2], "RegCloseKey(0)");
    EXPECT_EQ(fake.openHandleCount(), 0);
}

TEST_F(RegistryValue, AnEmptyPathReadsTheRootKeyAndNamesPassInTheCodePage)
{
    // The value sits on the root key itself. Its name has letters outside ASCII, so it is found
    // only if the form passes it on in the encoding it was stored in.
    fake.setRegistryText("", "Organização", "Empresa");
    EXPECT_EQ(read("", "Organização"), QStringLiteral("Empresa"));
    EXPECT_EQ(fake.calls[0], "RegOpenKeyExA(-2147483646, \"\", 0, 1)");
}

} // namespace
