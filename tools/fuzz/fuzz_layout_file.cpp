// Fuzzes the level editor's layout file reader: any text is refused with a line and a reason
// or read whole, never half; a text it reads writes and reads back to the same table; locating
// a JSON path in it never reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/LayoutFile.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonUtility.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetPrintLevel(static_cast<eng::LogLevel>(3));  // above Error: keep the fuzzer quiet
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LayoutFileResult r = LayoutFile::Parse(text);
    if (!r.ok) {
        if (r.reason.empty() || !r.table.empty()) __builtin_trap();
        if (r.line < 0 || r.column < 0) __builtin_trap();
    } else {
        const std::string written = eng::JsonUtility::ToJson(r.table);
        LayoutFileResult again = LayoutFile::Parse(written);
        if (!again.ok || eng::JsonUtility::ToJson(again.table) != written) __builtin_trap();
    }
    for (const char* path : {"keys", "values[0]", "values[1].Blocks[0].state", "values[2].RailBlocks[0].rot.w"})
        if (auto at = LayoutFile::Locate(text, path); at && *at > text.size()) __builtin_trap();
    return 0;
}
