/*
 * Loads materials from JSON and keeps one shared instance per path in the current Context. Load
 * checks the cache, then resolves and reads the file and passes its text to Parse, which fills a
 * new Material. Changing a loaded material affects everyone holding it, so individual changes
 * belong on a Clone.
 */
#include "platform/render/Material.h"
#include "platform/core/Context.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace eng {
namespace {

struct Materials {
    std::map<std::string, std::shared_ptr<Material>> value;
};
std::map<std::string, std::shared_ptr<Material>>& Cache() { return Context::Current().Get<Materials>().value; }

std::shared_ptr<Material> Parse(const std::string& path, const std::string& text) {
    // The last argument turns exceptions off; malformed text comes back as a discarded value
    // instead.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Once(LogLevel::Error, "material:" + path, Cat("Material ", path, " is not a JSON object"));
        return nullptr;
    }
    auto m = Material::Create();
    m->name = path;
    if (auto it = j.find("color"); it != j.end() && it->is_string())
        m->color = Color::FromHex(it->get<std::string>().c_str());
    // "texture" is looked at only when there is no "sprite" string. An unknown sprite fails the
    // whole material and does not fall back to the texture.
    if (auto it = j.find("sprite"); it != j.end() && it->is_string()) {
        if (!m->SetSprite(it->get<std::string>())) return nullptr;
    } else if (auto t = j.find("texture"); t != j.end() && t->is_string()) {
        m->mainTexture = Texture::Load(t->get<std::string>());
        if (!m->mainTexture) {
            Log::Once(LogLevel::Error, "material:" + path,
                      Cat("Material ", path, ": texture ", t->get<std::string>(), " not found"));
            return nullptr;
        }
    }
    return m;
}

}  // namespace

std::shared_ptr<Material> Material::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto file = Resources::Resolve(path, {".json"});
    std::shared_ptr<Material> m;
    if (!file) {
        Resources::ReportMissing("material", path);
    } else if (auto text = ReadFile(*file)) {
        m = Parse(path, *text);
    } else {
        Log::Once(LogLevel::Error, "material:" + path, Cat("Material could not be read: ", file->string()));
    }
    cache[path] = m;  // a failed load is remembered too: logged once, not retried every frame
    return m;
}

std::shared_ptr<Material> Material::Create() { return std::make_shared<Material>(); }

// Copies the colour, name and pointers; the texture itself stays shared between both materials.
std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

// On failure the previous sprite and texture remain. The stored sprite pointer does not own its
// SpriteInfo, which must outlive its use here.
bool Material::SetSprite(const std::string& spriteName) {
    const SpriteInfo* s = Atlas::FindSprite(spriteName);
    if (!s) {
        Log::Once(LogLevel::Error, "sprite:" + spriteName, Cat("Sprite not found: ", spriteName));
        return false;
    }
    sprite = s;
    mainTexture = s->texture;
    return true;
}

const Texture* Material::texture() const {
    // A sprite still wins if mainTexture is assigned directly; SetTexture clears the sprite so
    // that the new texture shows.
    if (sprite) return sprite->texture.get();
    return mainTexture.get();
}

Rect Material::uvRect() const { return sprite ? sprite->uvRect() : Rect{0, 0, 1, 1}; }

}  // namespace eng
