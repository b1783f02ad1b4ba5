#pragma once
// The worlds of "JsonData/WorldInfo": which run of levels each world holds and how it looks.
// A level's world follows from its number; a world whose levels do not exist yet stays in the
// table but is not shown (its count of present levels is 0).
#include <string>
#include <vector>

#include "data/OrderedDictionary.h"
#include "data/TotalLevelTable.h"
#include "data/WorldInfo.h"

class WorldTable {
public:
    /// Takes the sound records of a read file, in id order, and returns one line per record it
    /// refused: a repeated id (the first wins), no levels, a negative first level, or levels
    /// that overlap an earlier world's.
    std::vector<std::string> Set(std::vector<WorldInfo> records);
    bool empty() const { return worlds_.empty(); }
    const std::vector<WorldInfo>& All() const { return worlds_; }
    /// The world with this id; null when there is none.
    const WorldInfo* Find(int id) const;
    /// Id of the world that holds level `level`; -1 when none does.
    int WorldOf(int level) const;
    /// How many of the world's levels the game has (levels joined to a layout).
    int LevelsPresent(int id, const OrderedDictionary<int, TotalLevelTable>& levels) const;
    /// The ids of the worlds with at least one level present, in order.
    std::vector<int> Shown(const OrderedDictionary<int, TotalLevelTable>& levels) const;
    /// The world's name in the player's language (the English one when the Korean is missing).
    static const std::string& Name(const WorldInfo& world, bool korean);

private:
    std::vector<WorldInfo> worlds_;
};
