#pragma once
// The level design table beside the data ("JsonData/LevelDesign.tsv": level, idea, mechanics,
// one row per level), shown in the report. A missing table leaves the ideas empty.
#include <map>
#include <string>

struct DesignRow {
    std::string idea, mechanics;
};

std::map<int, DesignRow> LoadDesignTable();
