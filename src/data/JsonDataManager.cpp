#include "data/JsonDataManager.h"

#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/JsonUtility.h"

namespace {

// Gives -1 for a character that is no hex digit; ParseHtmlColor rules those out before it does
// arithmetic with the result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// HTML colour notation: "#RRGGBB" or "#RRGGBBAA" (the short forms #RGB and #RGBA too).
std::optional<eng::Color> ParseHtmlColor(std::string_view s) {
    if (s.empty() || s.front() != '#') return std::nullopt;
    s.remove_prefix(1);
    if (s.size() != 3 && s.size() != 4 && s.size() != 6 && s.size() != 8) return std::nullopt;
    for (char c : s)
        if (HexDigit(c) < 0) return std::nullopt;
    // Alpha starts at 1, so the notations without an alpha part give an opaque colour.
    float ch[4] = {1, 1, 1, 1};
    bool shortForm = s.size() <= 4;
    std::size_t n = shortForm ? s.size() : s.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        // Multiplying by 17 doubles a digit, as the short form means: F is 15 * 17 = 255, the same
        // as FF, so "#F80" gives 255, 136 and 0 before the division.
        int v = shortForm ? HexDigit(s[i]) * 17 : HexDigit(s[2 * i]) * 16 + HexDigit(s[2 * i + 1]);
        ch[i] = v / 255.0f;
    }
    return eng::Color{ch[0], ch[1], ch[2], ch[3]};
}

// Adds every record under its key, the first record of a key winning. A key repeated inside
// the file is worth a warning; one already held from an earlier load is not.
template <class T, class KeyOf>
void AddAll(const char* path, const std::vector<T>& records, OrderedDictionary<int, T>& table, KeyOf keyOf) {
    std::unordered_set<int> seen;
    for (const T& r : records) {
        int key = keyOf(r);
        if (!seen.insert(key).second)
            eng::Log::Warning(
                eng::Cat("Data file ", path, ": a second record with key ", key, " is ignored; the first one is used"));
        table.TryAdd(key, r);
    }
}

constexpr const char* kTableUnchanged = "nothing of the file is used";
constexpr const char* kLoadStopped = "no data file after it is loaded";

}  // namespace

void JsonDataManager::SetTextSource(TextSource source) {
    source_ = std::move(source);
    levelWindows_.reset();
}

const LevelWindowTable& JsonDataManager::LevelWindows() {
    if (!levelWindows_) {
        levelWindows_.emplace();
        levelWindows_->Load(source_ ? source_(LevelWindowTable::kPath)
                                    : eng::Resources::LoadText(LevelWindowTable::kPath));
    }
    return *levelWindows_;
}

// The warnings elsewhere in this file bypass this method, so they do not show up in LoadErrors.
void JsonDataManager::Fail(const char* path, const std::string& reason) {
    std::string line = eng::Cat(path, ": ", reason);
    eng::Log::Error("Data file " + line);
    loadErrors_.push_back(std::move(line));
}

// The consequence ends up in brackets after the reason, telling the reader of the report what the
// failure costs.
std::optional<std::string> JsonDataManager::ReadText(const char* path, const char* consequence) {
    auto text = source_ ? source_(path) : eng::Resources::LoadText(path);
    if (!text) Fail(path, eng::Cat("the file is missing or cannot be read (", consequence, ")"));
    return text;
}

// Callers pass a fresh vector and touch their table only on true, so whatever a failed parse
// leaves in out is dropped.
template <class T>
bool JsonDataManager::ReadRecords(const char* path, std::vector<T>& out) {
    auto text = ReadText(path, kTableUnchanged);
    if (!text) return false;
    std::string error;
    if (!eng::JsonUtility::ReadDataArray(*text, out, &error)) {
        Fail(path, eng::Cat(error, " (", kTableUnchanged, ")"));
        return false;
    }
    return true;
}

void JsonDataManager::OnLoadJsonData() {
    loadErrors_.clear();
    layoutsFailed_ = false;
    if (!LoadLayouts()) {
        layoutsFailed_ = true;
        return;
    }
    const bool levelsRead = LoadLevelList();
    JoinLevels();
    const bool skinsRead = LoadSkins();
    LoadCookieRewards();
    LoadBallTrails();
    LoadTrailPresets();
    LoadWorlds();
    // The game walks both tables by number from 0: an empty one or a gap is a damaged file,
    // not a game with nothing in it.
    if (levelsRead) CheckNumbering(kLevelInfo, LevelDic, "level", "nothing can be played");
    if (skinsRead) CheckNumbering(kSkinInfo, SkinDic, "skin", "the shop and the equipped skins need them");
}

template <class T>
void JsonDataManager::CheckNumbering(const char* path, const OrderedDictionary<int, T>& table, const char* what,
                                     const char* consequence) {
    if (table.empty()) return Fail(path, eng::Cat("the list has no ", what, " (", consequence, ")"));
    const int count = static_cast<int>(table.Count());
    for (int k = 0; k < count; ++k)
        if (!table.ContainsKey(k))
            return Fail(path, eng::Cat("there is no ", what, " ", k, ": the ", count, " ", what,
                                       "s must be numbered 0 to ", count - 1, " without gaps (", consequence, ")"));
}

bool JsonDataManager::LoadLayouts() {
    auto text = ReadText(kMapTable, kLoadStopped);
    if (!text) return false;
    // Parsed into a local first, so a broken file leaves mapDicSave as it was.
    SerializableDictionary<int, MapTableInfo> parsed;
    std::string error;
    if (!eng::JsonUtility::FromJson(*text, parsed, &error)) {
        Fail(kMapTable, eng::Cat(error, " (", kLoadStopped, ")"));
        return false;
    }
    mapDicSave = std::move(parsed);
    // Position of the layout in the file's values list, used in the messages; it advances for
    // refused layouts too, so later messages still point at the right entry.
    std::size_t index = 0;
    for (const auto& [key, layout] : mapDicSave) {
        std::string problem = layout.PairingProblem();
        if (!problem.empty()) eng::Log::Warning(eng::Cat("Data file ", kMapTable, ": layout ", key, ": ", problem));
        // A layout that cannot be played is left out: its level then has no map and is
        // reported, instead of being played as an empty field that clears itself.
        if (!layout.HasTarget())
            eng::Log::Warning(eng::Cat("Data file ", kMapTable, ": values[", index, "] (layout ", key,
                                       ").Blocks: no target block; the level plays with an empty gold gauge"));
        // Only these problems keep a layout out of mapDic; pairing faults and a missing target are
        // just warned about above. One refused layout does not fail the load, and the other
        // layouts are still added.
        const auto problems = layout.PlayProblems();
        for (const std::string& p : problems) Fail(kMapTable, eng::Cat("values[", index, "] (layout ", key, ").", p));
        if (problems.empty()) mapDic.TryAdd(key, layout);
        ++index;
    }
    return true;
}

bool JsonDataManager::LoadLevelList() {
    std::vector<LevelInfo> records;
    if (!ReadRecords(kLevelInfo, records)) return false;
    AddAll(kLevelInfo, records, LevelDic, [](const LevelInfo& r) { return r.Map_id; });
    return true;
}

void JsonDataManager::JoinLevels() {
    for (const auto& [mapId, info] : LevelDic) {
        // Levels joined by an earlier load are neither replaced nor reported again.
        if (TotalMapTable.ContainsKey(mapId)) continue;
        // The lookup goes by Stage, not by level number: level 7 with Stage 3 plays the layout
        // under key 3. A layout refused by LoadLayouts is not found here, so its level is reported
        // and left out of TotalMapTable.
        const MapTableInfo* layout = mapDic.Find(info.Stage);
        if (!layout) {
            Fail(kLevelInfo, eng::Cat("level ", mapId, " names layout ", info.Stage, ", which ", kMapTable,
                                      " does not have (the level cannot be played)"));
            continue;
        }
        TotalMapTable.TryAdd(mapId, TotalLevelTable{info, *layout});
    }
}

bool JsonDataManager::LoadSkins() {
    std::vector<SkinInfo> records;
    if (!ReadRecords(kSkinInfo, records)) return false;
    AddAll(kSkinInfo, records, SkinDic, [](const SkinInfo& r) { return r.id; });
    return true;
}

void JsonDataManager::LoadCookieRewards() {
    std::vector<CRInfo> records;
    if (ReadRecords(kCookieRewardInfo, records))
        AddAll(kCookieRewardInfo, records, CRDic, [](const CRInfo& r) { return r.id; });
}

void JsonDataManager::LoadBallTrails() {
    std::vector<BallTrailInfo> records;
    if (ReadRecords(kBallTrailInfo, records))
        AddAll(kBallTrailInfo, records, trailDic, [](const BallTrailInfo& r) { return r.id; });
}

void JsonDataManager::LoadTrailPresets() {
    std::vector<TrailPresetInfo> records;
    if (!ReadRecords(kTrailPresetInfo, records)) return;
    std::unordered_set<int> seen;
    for (const TrailPresetInfo& preset : records) {
        if (!seen.insert(preset.id).second)
            eng::Log::Warning(eng::Cat("Data file ", kTrailPresetInfo, ": a second preset with id ", preset.id,
                                       " is ignored; the first one is used"));
        // Checked before the conversion, so loading again does not repeat the colour warnings of
        // presets already held.
        if (!ballTrailPresetDic.ContainsKey(preset.id)) AddTrailPreset(preset);
    }
}

void JsonDataManager::AddTrailPreset(const TrailPresetInfo& preset) {
    // A key without its time would be guesswork: refuse the preset, so its ball draws no
    // coloured trail rather than a wrong one.
    if (preset.colorTime.size() < preset.color.size() || preset.alphaTime.size() < preset.alpha.size()) {
        Fail(kTrailPresetInfo, eng::Cat("preset ", preset.id, " has fewer times than keys (the preset is not used)"));
        return;
    }
    std::vector<eng::GradientColorKey> colors;
    for (std::size_t i = 0; i < preset.color.size(); ++i) {
        auto c = ParseHtmlColor(preset.color[i]);
        if (!c)
            eng::Log::Warning(eng::Cat("Data file ", kTrailPresetInfo, ": preset ", preset.id, ": \"", preset.color[i],
                                       "\" is not a colour; white is used"));
        // An unreadable colour still takes its place at its own time, so the remaining keys stay
        // paired with theirs.
        colors.push_back({c.value_or(eng::Color::white()), preset.colorTime[i]});
    }
    std::vector<eng::GradientAlphaKey> alphas;
    for (std::size_t j = 0; j < preset.alpha.size(); ++j) alphas.push_back({preset.alpha[j], preset.alphaTime[j]});
    ballTrailPresetDic.TryAdd(preset.id, eng::Gradient(std::move(colors), std::move(alphas)));
}

void JsonDataManager::LoadWorlds() {
    // Like the other tables, a second load keeps what the first one read.
    if (!worlds.empty()) return;
    std::vector<WorldInfo> records;
    if (!ReadRecords(kWorldInfo, records)) return;
    for (const std::string& fault : worlds.Set(std::move(records))) Fail(kWorldInfo, fault);
}

// trailDic is keyed by record id, not by ball skin, hence the scan. The result is a key for
// ballTrailPresetDic, which may lack it when that preset was refused.
int JsonDataManager::BallTrailNum(int ballSkinId) const {
    for (const auto& [id, trail] : trailDic)
        if (trail.ballId == ballSkinId) return trail.colorPreset;
    return -1;
}

bool JsonDataManager::SaveData(const MapTableInfo& data) {
    // Without this, saving before any load would write a file holding just this one layout.
    if (mapDic.empty()) OnLoadJsonData();
    mapDic.Set(data.Stage, data);
    return OnSaveJsonData();
}

std::filesystem::path JsonDataManager::SaveFilePath() const {
    return saveFile_.empty() ? eng::AppFolders::DataDir() / kSaveFileName : saveFile_;
}

bool JsonDataManager::OnSaveJsonData() {
    mapDicSave.Clear();
    for (const auto& [key, layout] : mapDic) mapDicSave.TryAdd(key, layout);
    std::string text = eng::JsonUtility::ToJson(mapDicSave);
    const auto file = SaveFilePath();
    if (std::string why; !eng::SafeFile::Write(file, text, SaveFileOwner(), &why)) {
        eng::Log::Error(eng::Cat("Could not write the layout save file: ", why));
        return false;
    }
    return true;
}
