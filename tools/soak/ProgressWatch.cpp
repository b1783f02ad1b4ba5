/*
 * Compares each progress snapshot with what the earlier ones left behind and words each broken
 * rule as a finding. The last gold and level states are stored even when they are wrong, so one
 * fault is not reported again by the next check. AllowSpend has to be called before the check that
 * sees the gold drop.
 */
#include "ProgressWatch.h"

namespace {

// These numbers are not in order of progress: locked is 1 and open is 0, yet open is further
// along. Compare states through Rank, which also puts an unknown state level with locked.
constexpr int kOpen = 0, kLocked = 1, kCleared = 2;
constexpr int kMaxCookies = 3;

const char* StateName(int s) {
    return s == kOpen ? "open" : s == kLocked ? "locked" : s == kCleared ? "cleared" : "unknown";
}

// How far along a level is: a level only moves forward.
int Rank(int s) { return s == kCleared ? 2 : s == kOpen ? 1 : 0; }

}  // namespace

int ProgressWatch::ClearedCount() const {
    int n = 0;
    for (const auto& [level, s] : levels_) n += s == kCleared;
    return n;
}

std::vector<std::string> ProgressWatch::Check(const nlohmann::json& state) {
    std::vector<std::string> found;
    // Without a usable progress block the allowance is left as it is, so a purchase still counts
    // at the next snapshot that has one.
    if (!state.is_object() || !state.contains("progress")) return found;
    const nlohmann::json& p = state["progress"];
    if (!p.is_object()) return {"the progress block is not an object"};

    if (p.contains("totalGold") && p["totalGold"].is_number_integer()) {
        const long gold = p["totalGold"].get<long>();
        if (gold < 0) found.push_back("gold is negative: " + std::to_string(gold));
        // With 500 gold before and an allowance of 300, a balance of 200 passes and 199 is
        // reported. `seen_` keeps the first check from comparing with the initial 0.
        if (seen_ && gold < gold_) {
            const long fall = gold_ - gold;
            if (fall > allowance_)
                found.push_back("gold fell from " + std::to_string(gold_) + " to " + std::to_string(gold) +
                                " without a purchase that costs that much");
        }
        gold_ = gold;
    } else {
        found.push_back("the progress block has no whole totalGold");
    }

    // A missing count is accepted, unlike a missing totalGold.
    if (p.contains("currentCookieCount")) {
        const auto& c = p["currentCookieCount"];
        if (!c.is_number_integer() || c.get<long>() < 0 || c.get<long>() > kMaxCookies)
            found.push_back("held cookies out of 0..3: " + c.dump());
    }

    if (p.contains("clearDatas") && p["clearDatas"].is_array()) {
        for (const nlohmann::json& d : p["clearDatas"]) {
            if (!d.is_object() || !d.contains("level") || !d.contains("state")) continue;
            const int level = d["level"].get<int>(), s = d["state"].get<int>();
            // A level met for the first time has nothing to compare with and is just stored.
            // Later, cleared to open drops the rank from 2 to 1 and is reported.
            auto it = levels_.find(level);
            if (it != levels_.end() && Rank(s) < Rank(it->second)) {
                // Reported once: the state it fell to is what later checks compare with.
                found.push_back("level " + std::to_string(level) + " went from " + StateName(it->second) + " back to " +
                                StateName(s));
            }
            levels_[level] = s;
        }
    }
    // A purchase allows the fall seen by the check right after it, no later one.
    allowance_ = 0;
    seen_ = true;
    return found;
}
