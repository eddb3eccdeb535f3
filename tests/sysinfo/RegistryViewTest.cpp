// SPDX-License-Identifier: GPL-3.0-or-later
// The in-memory registry behind the Linux backend: lookups without regard to
// case, the key tree, buffer limits and handles.

#include "platform/linux/RegistryView.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::linux_backend;

namespace {

// Exercises RegistryView by itself through open, query and close. The fixture stores one text and
// one number under a single deep key, and its open() turns a path into a handle that the tests
// pass to query and then close. The size given to query works both ways, room in the buffer before
// the call and length of the data after it, so it is set again before each further query.
class RegistryViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the deepest key is named here; the keys above it must come into being with it, as
        // the tests open them too.
        view.setValue("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "VendorIdentifier",
                      RegistryValue::text("GenuineIntel"));
        view.setValue("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "~MHZ", RegistryValue::number(2400));
    }

    HKEY open(HKEY root, const char* path)
    {
        HKEY key = 0;
        // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
        // value. The path in the message tells which open failed.
        EXPECT_EQ(view.open(root, path, KEY_QUERY_VALUE, key), ERROR_SUCCESS) << path;
        return key;
    }

    RegistryView view;
};

TEST_F(RegistryViewTest, FindsKeysAndValuesWithoutRegardToCase)
{
    const HKEY key = open(HKEY_LOCAL_MACHINE, "hardware\\Description\\SYSTEM\\centralprocessor\\0");
    BYTE data[64] = {};
    DWORD type = 0;
    DWORD size = sizeof data;
    ASSERT_EQ(view.query(key, "vendoridentifier", type, data, size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 13u); // the text and its NUL
    EXPECT_STREQ(reinterpret_cast<const char*>(data), "GenuineIntel");

    // The first query left 13 here, the length of its data, not the room in the buffer.
    size = sizeof data;
    ASSERT_EQ(view.query(key, "~mhz", type, data, size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    ASSERT_EQ(size, 4u);
    // Puts the number together from its lowest byte up: 2400 is 0x0960, stored as 0x60, 0x09, 0,
    // 0.
    EXPECT_EQ(data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24, 2400);
    EXPECT_EQ(view.close(key), ERROR_SUCCESS);
}

TEST_F(RegistryViewTest, EveryKeyOnAPathExistsAndOpensRelativeToAnother)
{
    HKEY key = 0;
    EXPECT_EQ(view.open(HKEY_LOCAL_MACHINE, "HARDWARE\\Missing", KEY_QUERY_VALUE, key), ERROR_FILE_NOT_FOUND);
    // The start of a key's name is not enough; each part of a path must match whole.
    EXPECT_EQ(view.open(HKEY_LOCAL_MACHINE, "HARD", KEY_QUERY_VALUE, key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, 0);

    // An empty path opens the key it starts from, and the handle then serves as a root for further
    // opens.
    const HKEY root = open(HKEY_LOCAL_MACHINE, "");
    const HKEY hardware = open(root, "HARDWARE");
    const HKEY processor = open(hardware, "DESCRIPTION\\System\\CentralProcessor\\0");
    BYTE data[64] = {};
    DWORD type = 0;
    DWORD size = sizeof data;
    EXPECT_EQ(view.query(processor, "VendorIdentifier", type, data, size), ERROR_SUCCESS);
    size = sizeof data;
    // A value belongs to its own key and is not found from one above it.
    EXPECT_EQ(view.query(root, "VendorIdentifier", type, data, size), ERROR_FILE_NOT_FOUND);
    for (HKEY opened : {root, hardware, processor})
        EXPECT_EQ(view.close(opened), ERROR_SUCCESS);
}

TEST_F(RegistryViewTest, RefusesDataLongerThanTheBufferAndSaysHowLong)
{
    const HKEY key = open(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0");
    // One byte too few: "GenuineIntel" has 12 characters and its NUL makes 13.
    BYTE data[12];
    std::fill(std::begin(data), std::end(data), BYTE('#'));
    // A mark that must survive, since a refused query changes only the size.
    DWORD type = 77;
    DWORD size = sizeof data;
    EXPECT_EQ(view.query(key, "VendorIdentifier", type, data, size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 13u);
    EXPECT_EQ(type, 77u);
    EXPECT_EQ(data[0], BYTE('#'));

    size = 0;
    // A null buffer asks for the length and type alone and succeeds, even with a size of 0.
    EXPECT_EQ(view.query(key, "VendorIdentifier", type, nullptr, size), ERROR_SUCCESS);
    EXPECT_EQ(size, 13u);
    EXPECT_EQ(type, REG_SZ);
}

TEST_F(RegistryViewTest, IsReadOnlyAndItsHandlesEndWhenClosed)
{
    HKEY key = 0;
    constexpr DWORD KeySetValue = 0x0002;
    EXPECT_EQ(view.open(HKEY_LOCAL_MACHINE, "HARDWARE", KeySetValue, key), ERROR_ACCESS_DENIED);
    // A number that is neither a root nor a handle given out by open.
    EXPECT_EQ(view.open(12345, "HARDWARE", KEY_QUERY_VALUE, key), ERROR_INVALID_HANDLE);

    EXPECT_EQ(view.close(0), ERROR_INVALID_HANDLE); // harmless
    key = open(HKEY_LOCAL_MACHINE, "HARDWARE");
    EXPECT_NE(key, 0);
    EXPECT_EQ(view.close(key), ERROR_SUCCESS);
    // A handle ends with its first close, so a second close is refused like an unknown handle.
    EXPECT_EQ(view.close(key), ERROR_INVALID_HANDLE);
    BYTE data[4];
    DWORD type = 0;
    DWORD size = sizeof data;
    // The handle is judged before the name: the error is about the handle, although no value "x"
    // exists either.
    EXPECT_EQ(view.query(key, "x", type, data, size), ERROR_INVALID_HANDLE);
}

} // namespace
