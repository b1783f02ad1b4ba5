// The best replay of each level, kept with the level records in the encrypting store (one key a
// level, the replay file's text) and written only inside the clear's own transaction.
#include "data/ReplayFile.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonWriter.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/SecurePrefs.h"
#include "progression/GlobalManager.h"
#include "progression/SavedKeys.h"

namespace {
std::string ReplayKey(int level) { return eng::Cat(SavedKeys::BestReplay, level); }
}  // namespace

std::optional<ReplayRecord> GlobalManager::BestReplay(int level) const {
    const unsigned generation = eng::PrefsDatabase::Shared().generation();
    if (generation != replaysGeneration_) {
        replays_.clear();
        replaysGeneration_ = generation;
    }
    if (auto it = replays_.find(level); it != replays_.end()) return it->second;
    std::optional<ReplayRecord> found;
    const std::string text = eng::SecurePrefs::GetString(ReplayKey(level));
    if (!text.empty()) {
        ReplayFile::ReadResult read = ReplayFile::Parse(text);
        // A stored replay that does not read is shown as none; the next better clear replaces it.
        if (read.ok() && read.record.level == level) found = std::move(read.record);
        else eng::Log::Warning(eng::Cat("the stored replay of level ", level, " cannot be read: ", read.error));
    }
    replays_[level] = found;
    return found;
}

void GlobalManager::KeepBestReplay(const ReplayRecord& replay) {
    if (replay.level != SelectLevel || replay.shots.empty()) {
        eng::Log::Error(eng::Cat("KeepBestReplay: a replay of level ", replay.level, " with ", replay.shotCount(),
                                 " shots for a clear of level ", SelectLevel, "; not kept"));
        return;
    }
    const std::optional<ReplayRecord> best = BestReplay(replay.level);
    if (best && !replay.BetterThan(*best)) return;
    if (eng::SecurePrefs::SetString(ReplayKey(replay.level), ReplayFile::Write(replay)))
        replays_[replay.level] = replay;
}

std::string GlobalManager::ReplaysJson() const {
    eng::JsonWriter w;
    w.BeginArray();
    for (const ClearData& r : clearDatas.clearDatas) {
        if (r.state != StageState::Clear) continue;
        const std::optional<ReplayRecord> best = BestReplay(r.level);
        if (!best) continue;
        w.BeginObject();
        w.Key("level").Int(best->level);
        w.Key("shots").Int(best->shotCount());
        w.Key("targets").Int(best->targets);
        w.Key("points").Int(best->points);
        w.EndObject();
    }
    w.EndArray();
    return w.Take();
}
