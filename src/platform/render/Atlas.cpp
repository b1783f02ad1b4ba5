#include "platform/render/Atlas.h"
#include "platform/core/Context.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace eng {
namespace {

struct AtlasStore {
    bool loaded = false;
    std::map<std::string, SpriteInfo> sprites;  // node-based: pointers stay valid
};

AtlasStore& Store() { return Context::Current().Get<AtlasStore>(); }

// A missing or non-numeric field counts as 0, so one bad number does not reject the sprite.
int IntAt(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return (it != j.end() && it->is_number()) ? it->get<int>() : 0;
}

void LoadAtlasFile(const std::filesystem::path& file) {
    auto text = ReadFile(file);
    if (!text) return;
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, which the
    // next check reports.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("texture") || !j["texture"].is_string()) {
        Log::Error(Cat("Atlas is not valid JSON with a \"texture\": ", file.string()));
        return;
    }
    std::string atlasName = file.stem().string();
    auto tex = Texture::Load(j["texture"].get<std::string>());
    // Without its texture, none of the atlas's sprites are added, so FindSprite does not return a
    // sprite that has no picture.
    if (!tex) return;
    float scale = j.value("scale", 1.0f);
    // SpriteInfo::width() and height() divide by the scale, so it has to be positive.
    if (!(scale > 0)) scale = 1;
    const auto& list = j.contains("sprites") ? j["sprites"] : nlohmann::json::array();
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& s = list[i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            Log::Error(Cat("Atlas ", file.string(), ": sprites[", i, "] has no name"));
            // Only the nameless entry is dropped; the rest of the list still loads.
            continue;
        }
        SpriteInfo info;
        info.name = s["name"].get<std::string>();
        info.texture = tex;
        info.x = IntAt(s, "x");
        info.y = IntAt(s, "y");
        info.w = IntAt(s, "w");
        info.h = IntAt(s, "h");
        if (s.contains("border") && s["border"].is_array() && s["border"].size() == 4)
            for (int k = 0; k < 4; ++k)
                info.border[k] = s["border"][static_cast<size_t>(k)].is_number()
                                     ? s["border"][static_cast<size_t>(k)].get<int>()
                                     : 0;
        info.scale = scale;
        info.atlas = atlasName;
        // First root wins, as for every other resource.
        Store().sprites.emplace(info.name, std::move(info));
    }
}

}  // namespace

// Flips from rows counted downward to v counted upward. In a 256 pixel high texture, a sprite with
// y = 0 and h = 64 starts at v = 1 - 64 / 256 = 0.75. Without a usable texture size the full rect
// is returned, which avoids dividing by zero.
Rect SpriteInfo::uvRect() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    return {x / tw, 1.0f - (y + h) / th, w / tw, h / th};
}

void Atlas::EnsureLoaded() {
    AtlasStore& store = Store();
    if (store.loaded) return;
    // Set before reading, so a missing folder or a broken atlas is not tried again at every
    // lookup; only Reload allows another attempt.
    store.loaded = true;
    std::error_code ec;
    // An atlas is read from the first root that has it, like any resource: a scale set's copy
    // hides the full-size one (whose rectangles would not fit the set's picture).
    std::set<std::string> seen;
    for (const auto& root : Resources::Roots()) {
        auto dir = root / "Atlas";
        if (!std::filesystem::is_directory(dir, ec)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.path().extension() == ".json") files.push_back(e.path());
        // Directory order is unspecified. Sorting makes it predictable which atlas wins when two
        // in the same root contain the same sprite name.
        std::sort(files.begin(), files.end());
        for (const auto& f : files)
            if (seen.insert(f.stem().string()).second) LoadAtlasFile(f);
    }
}

// The pointer refers into the table and stays valid until Reload clears it, so do not keep it
// across a reload.
const SpriteInfo* Atlas::FindSprite(const std::string& name) {
    EnsureLoaded();
    auto& sprites = Store().sprites;
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
}

std::vector<std::string> Atlas::SpriteNames() {
    EnsureLoaded();
    std::vector<std::string> names;
    for (const auto& [n, s] : Store().sprites) names.push_back(n);
    return names;
}

void Atlas::Reload() {
    Store().sprites.clear();
    Store().loaded = false;
}

}  // namespace eng
