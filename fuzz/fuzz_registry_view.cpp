// SPDX-License-Identifier: GPL-3.0-or-later
// The in-memory registry: the input is a little program of calls that
// create keys and values, open keys (relative to others too), query values
// into buffers of any size, and close handles.

#include "FuzzCheck.h"

#include "platform/linux/RegistryView.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>
#include <vector>

using namespace platform;
using namespace platform::linux_backend;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    RegistryView view;
    std::vector<HKEY> opened{HKEY_LOCAL_MACHINE};
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0: {
            const std::string path = input.ConsumeRandomLengthString(64);
            view.setValue(path, input.ConsumeRandomLengthString(32),
                          RegistryValue::text(input.ConsumeRandomLengthString(300)));
            break;
        }
        case 1: {
            const std::string path = input.ConsumeRandomLengthString(64);
            view.setValue(path, input.ConsumeRandomLengthString(32),
                          RegistryValue::number(input.ConsumeIntegral<DWORD>()));
            break;
        }
        case 2: {
            const HKEY root = opened[input.ConsumeIntegralInRange<std::size_t>(0, opened.size() - 1)];
            const std::string subKey = input.ConsumeRandomLengthString(64);
            HKEY key = 0;
            if (view.open(root, subKey.c_str(), input.ConsumeIntegral<DWORD>(), key) == ERROR_SUCCESS) {
                FUZZ_CHECK(key != 0);
                opened.push_back(key);
            }
            break;
        }
        case 3: {
            const HKEY key = opened[input.ConsumeIntegralInRange<std::size_t>(0, opened.size() - 1)];
            const std::string name = input.ConsumeRandomLengthString(32);
            const bool withData = input.ConsumeBool();
            const DWORD capacity = input.ConsumeIntegralInRange<DWORD>(0, 2048);
            // Exactly the room offered, so that a write past it is caught;
            // never null, even when empty.
            const std::unique_ptr<BYTE[]> buffer(new BYTE[capacity]);
            DWORD type = 0;
            DWORD reported = capacity;
            const LONG result = view.query(key, name.c_str(), type, withData ? buffer.get() : nullptr, reported);
            FUZZ_CHECK(result != ERROR_SUCCESS || !withData || reported <= capacity);
            break;
        }
        default: {
            const std::size_t which = input.ConsumeIntegralInRange<std::size_t>(0, opened.size() - 1);
            view.close(opened[which]);
            break;
        }
        }
    }
    return 0;
}
