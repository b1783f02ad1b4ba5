/*
 * Reads the tab-separated level design table into a map keyed by level number; a file that is not
 * found or cannot be read gives an empty map.
 */
#include "DesignTable.h"

#include <sstream>

#include "platform/core/Resources.h"

std::map<int, DesignRow> LoadDesignTable() {
    std::map<int, DesignRow> rows;
    auto file = eng::Resources::Resolve("JsonData/LevelDesign", {".tsv"});
    if (!file) return rows;
    auto text = eng::ReadFile(*file);
    if (!text) return rows;
    std::istringstream in(*text);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        std::string level, idea, mechanics;
        if (!std::getline(cells, level, '\t') || !std::getline(cells, idea, '\t')) continue;
        // Takes the rest of the line, further tabs included; a row with just two cells leaves it
        // empty.
        std::getline(cells, mechanics);
        try {
            rows[std::stoi(level)] = {idea, mechanics};
        } catch (...) {
            continue;  // a stray line: the table is only shown, never relied on
        }
    }
    return rows;
}
