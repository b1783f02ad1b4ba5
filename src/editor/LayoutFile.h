#pragma once
// The editor's layout file ("save.txt", or the project's level file with --map-file): the
// whole layout table in the level file's form. Reading it says where a fault is: the line and
// column of a syntax error, or of the value a wrong member holds, and why. Reading never
// throws and never half-succeeds: a refused file leaves everything as it was.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/MapTableInfo.h"
#include "data/SerializableDictionary.h"
#include "platform/core/SafeFile.h"

struct LayoutFileResult {
    bool ok = false;
    bool missing = false;      // there is no file (not a fault: the shipped layouts stand)
    int line = 0, column = 0;  // of the fault, counted from 1; 0 when unknown
    std::string reason;        // what is wrong there
    SerializableDictionary<int, MapTableInfo> table;

    /// "save.txt line 3, column 17: <reason>".
    std::string Message(const std::string& fileName) const;
};

class LayoutFile {
public:
    /// Reads and checks a layout table text: valid JSON, the layout form (types, "keys" and
    /// "values" of one length, distinct keys), and every layout's rotate and rail records
    /// matching its blocks.
    static LayoutFileResult Parse(std::string_view text);
    /// Parse of a file's text; `missing` when there is no such file. A pipe, a device or a
    /// file over 16 MB is refused (a link too when the name is the game's own).
    static LayoutFileResult Read(const std::filesystem::path& file, eng::SafeFile::Owner owner);

    /// Byte offset of the value at a JSON path as the record reader reports it
    /// ("values[2].Blocks[0].state"); none when the text has no such value.
    static std::optional<std::size_t> Locate(std::string_view text, std::string_view path);
    /// Line and column (from 1) of byte `offset`.
    static void LineOf(std::string_view text, std::size_t offset, int& line, int& column);
};
