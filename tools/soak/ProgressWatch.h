#pragma once
// The state checks of the soak: read from each `progress` block of the state snapshot, they
// hold over the whole run and across restarts of the game on the same data folder.
//  - gold is never negative, and never falls except by a purchase the bot made (its price);
//  - a cleared level never goes back to open or locked, an open one never back to locked;
//  - the held cookies stay within 0..3.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class ProgressWatch {
public:
    /// The bot is buying for up to `price` gold: the next check allows a fall of at most that.
    void AllowSpend(long price) { allowance_ += price; }
    /// Checks one snapshot (the whole state object); returns the findings, each once.
    std::vector<std::string> Check(const nlohmann::json& state);
    /// The last good level states (0 open, 1 locked, 2 cleared) by level.
    const std::map<int, int>& levelStates() const { return levels_; }
    long gold() const { return gold_; }
    /// Levels cleared so far.
    int ClearedCount() const;

private:
    bool seen_ = false;
    long gold_ = 0;
    long allowance_ = 0;
    std::map<int, int> levels_;
};
