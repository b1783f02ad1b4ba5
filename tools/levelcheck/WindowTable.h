#pragma once
// The table of every level's clearing windows that the game ships (its fine-aim hint reads it):
// one line per level, sorted by level, numbers rounded to the sweep's step, so the same levels
// always make the same text and a change of one level changes one line.
#include <map>
#include <string>
#include <vector>

#include "LevelReport.h"

class WindowTable {
public:
    /// The table's text for `levels` swept at `step`; `layouts` holds each level's layout hash.
    static std::string Text(float step, const std::vector<LevelReport>& levels,
                            const std::map<int, std::string>& layouts);
    /// What differs between a table's text as shipped and as made now, one line each ("level 3
    /// changed", "level 61 is missing", ...); empty when they are the same.
    static std::vector<std::string> Differences(const std::string& shipped, const std::string& made);
    /// `v` with as many decimals as `step` has, trailing zeros dropped, never "-0".
    static std::string Number(float v, float step);
};
