#pragma once
// The shipped levels' clearing windows, read from JsonData/LevelWindows.json: the game knows
// them without running the level checker (which neither the package nor a browser has). An
// entry holds only for the layout it was found on, by the layout's hash; a level without a
// usable entry simply has no windows.
#include <optional>
#include <set>
#include <string>

#include "data/LevelWindowInfo.h"
#include "data/MapTableInfo.h"
#include "data/OrderedDictionary.h"
#include "platform/storage/JsonValue.h"

class LevelWindowTable {
public:
    static constexpr const char* kPath = "JsonData/LevelWindows";

    /// Takes the table's text (none: the file is missing or cannot be read). Replaces what was
    /// held. A text that is not a table leaves it empty; an entry at fault is left out; both are
    /// logged.
    void Load(const std::optional<std::string>& text);
    /// The windows of level `level` when the table holds them for exactly `layout`; otherwise
    /// none, and the first ask for the level logs why.
    const LevelWindowInfo* Find(int level, const MapTableInfo& layout) const;
    /// A short fingerprint of a layout's text form (16 hex digits).
    static std::string LayoutHash(const MapTableInfo& layout);
    /// The sweep step the windows were found at (degrees); 0 when nothing was loaded.
    float step() const { return step_; }
    std::size_t size() const { return levels_.Count(); }

private:
    void Problem(const std::string& why);
    void AddEntry(std::size_t index, eng::JsonValue entry);

    OrderedDictionary<int, LevelWindowInfo> levels_;
    float step_ = 0;
    std::string tableProblem_;  // why no level has windows, when the whole table is unusable
    mutable std::set<int> told_;
};
