#include "data/LevelWindowTable.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/storage/JsonUtility.h"

namespace {

constexpr const char* kNoHint = "no fine-aim hint";

// One entry as the file holds it; a window is [from, to].
struct StoredEntry {
    int level = -1;
    std::string layout;
    bool moving = false;
    float widest = 0;
    std::vector<std::vector<float>> windows;

    template <class V>
    void Fields(V& v) {
        v("level", level);
        v("layout", layout);
        v("moving", moving);
        v("widest", widest);
        v("windows", windows);
    }
};

// What is wrong with an entry, or empty.
std::string EntryProblem(const StoredEntry& e) {
    if (e.level < 0) return "no level number";
    if (e.layout.empty()) return "no layout hash";
    if (!std::isfinite(e.widest) || e.widest < 0 || e.widest > 360) return "widest is not a width in degrees";
    for (const std::vector<float>& w : e.windows) {
        if (w.size() != 2) return "a window is not [from, to]";
        if (!(w[0] >= -180 && w[0] <= w[1] && w[1] <= 180)) return "a window is not within -180..180, lower end first";
    }
    if (e.windows.empty() != (e.widest == 0)) return "widest does not go with the windows";
    return {};
}

}  // namespace

void LevelWindowTable::Problem(const std::string& why) { eng::Log::Warning(eng::Cat("Data file ", kPath, ": ", why)); }

void LevelWindowTable::Load(const std::optional<std::string>& text) {
    levels_.Clear();
    told_.clear();
    step_ = 0;
    tableProblem_.clear();
    if (!text) {
        tableProblem_ = "the windows table is missing";
        return Problem(eng::Cat("the file is missing or cannot be read (", kNoHint, " on any level)"));
    }
    eng::JsonDocument doc;
    std::string error;
    double step = 0;
    if (!doc.Parse(*text, &error) || doc.Root().type() != eng::JsonType::Object ||
        doc.Root().Member("levels").type() != eng::JsonType::Array || !doc.Root().Member("step").GetDouble(step)) {
        tableProblem_ = "the windows table cannot be read";
        return Problem(
            eng::Cat(error.empty() ? "not a table of levels with a step" : error, " (", kNoHint, " on any level)"));
    }
    step_ = static_cast<float>(step);
    const eng::JsonValue levels = doc.Root().Member("levels");
    for (std::size_t i = 0; i < levels.Size(); ++i) AddEntry(i, levels.At(i));
}

void LevelWindowTable::AddEntry(std::size_t index, eng::JsonValue value) {
    StoredEntry e;
    std::string why;
    if (!eng::JsonUtility::FromValue(value, e, &why)) why = why.empty() ? "not an entry" : why;
    else why = EntryProblem(e);
    if (!why.empty()) return Problem(eng::Cat("levels[", index, "]: ", why, " (", kNoHint, " on that level)"));
    LevelWindowInfo info{e.level, e.layout, e.moving, e.widest, {}};
    for (const std::vector<float>& w : e.windows) info.windows.push_back({w[0], w[1]});
    if (!levels_.TryAdd(e.level, std::move(info)))
        Problem(eng::Cat("levels[", index, "]: a second entry for level ", e.level, " is ignored"));
}

const LevelWindowInfo* LevelWindowTable::Find(int level, const MapTableInfo& layout) const {
    const LevelWindowInfo* entry = levels_.Find(level);
    const char* why = nullptr;
    if (!tableProblem_.empty()) why = tableProblem_.c_str();
    else if (!entry) why = "the windows table has no entry for it";
    else if (entry->layout != LayoutHash(layout)) why = "its layout is not the one the windows table was made on";
    else return entry;
    if (told_.insert(level).second) eng::Log::Info(eng::Cat("Level ", level, ": ", kNoHint, ": ", why));
    return nullptr;
}

std::string LevelWindowTable::LayoutHash(const MapTableInfo& layout) {
    // FNV-1a over the layout's text form: the same on every platform, and any edit changes it.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : eng::JsonUtility::ToJson(layout)) h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}
