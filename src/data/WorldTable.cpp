#include "data/WorldTable.h"

#include <algorithm>

#include "platform/core/Log.h"

std::vector<std::string> WorldTable::Set(std::vector<WorldInfo> records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const WorldInfo& a, const WorldInfo& b) { return a.id < b.id; });
    std::vector<std::string> faults;
    worlds_.clear();
    for (WorldInfo& w : records) {
        const char* why = nullptr;
        if (Find(w.id)) why = "repeats an earlier world's id; the first one is used";
        else if (w.levels <= 0) why = "has no levels";
        else if (w.first < 0) why = "starts before level 0";
        else if (!worlds_.empty() && w.first < worlds_.back().first + worlds_.back().levels)
            why = "starts inside the levels of the world before it";
        if (why) {
            faults.push_back(eng::Cat("world ", w.id, " ", why, " (the world is not used)"));
            continue;
        }
        worlds_.push_back(std::move(w));
    }
    return faults;
}

const WorldInfo* WorldTable::Find(int id) const {
    for (const WorldInfo& w : worlds_)
        if (w.id == id) return &w;
    return nullptr;
}

int WorldTable::WorldOf(int level) const {
    for (const WorldInfo& w : worlds_)
        if (level >= w.first && level < w.first + w.levels) return w.id;
    return -1;
}

int WorldTable::LevelsPresent(int id, const OrderedDictionary<int, TotalLevelTable>& levels) const {
    const WorldInfo* w = Find(id);
    if (!w) return 0;
    int n = 0;
    for (int level = w->first; level < w->first + w->levels; ++level)
        if (levels.ContainsKey(level)) ++n;
    return n;
}

std::vector<int> WorldTable::Shown(const OrderedDictionary<int, TotalLevelTable>& levels) const {
    std::vector<int> ids;
    for (const WorldInfo& w : worlds_)
        if (LevelsPresent(w.id, levels) > 0) ids.push_back(w.id);
    return ids;
}

const std::string& WorldTable::Name(const WorldInfo& world, bool korean) {
    return korean && !world.nameKo.empty() ? world.nameKo : world.name;
}
