/*
 * Builds surface materials from JSON, caches them by resource path and mixes two surfaces' values
 * for a contact. Load looks in the cache first, then passes the resource's text to FromJson, which
 * checks each member through the Read helpers. The cache belongs to the current context, while the
 * default material is one object for the whole process.
 */
#include "platform/physics/PhysicMaterial.h"
#include "platform/core/Context.h"

#include <nlohmann/json.hpp>

#include <map>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace eng {

namespace {

struct Materials {
    std::map<std::string, std::shared_ptr<PhysicMaterial>> value;
};
std::map<std::string, std::shared_ptr<PhysicMaterial>>& Cache() { return Context::Current().Get<Materials>().value; }

// The match is case-sensitive, and `out` is left untouched when no name fits.
bool ParseCombine(const std::string& text, PhysicMaterialCombine* out) {
    static const std::pair<const char*, PhysicMaterialCombine> names[] = {
        {"Average", PhysicMaterialCombine::Average},
        {"Minimum", PhysicMaterialCombine::Minimum},
        {"Multiply", PhysicMaterialCombine::Multiply},
        {"Maximum", PhysicMaterialCombine::Maximum},
    };
    for (const auto& [name, value] : names)
        if (text == name) {
            *out = value;
            return true;
        }
    return false;
}

// Reads one optional number member in [lo, hi]; false (and a log line) when it is not one.
bool ReadNumber(const nlohmann::json& j, const char* key, float lo, float hi, float* out, const std::string& src) {
    // A missing member counts as success and leaves `*out` at the default the material was built
    // with.
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    // The type test must come first, since get<double>() throws on a string or an object.
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi) {
        Log::Error(Cat(src, ": /", key, " must be a number from ", lo, " to ", hi));
        return false;
    }
    *out = v.get<float>();
    return true;
}

bool ReadCombine(const nlohmann::json& j, const char* key, PhysicMaterialCombine* out, const std::string& src) {
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    if (!v.is_string() || !ParseCombine(v.get<std::string>(), out)) {
        Log::Error(Cat(src, ": /", key, " must be one of Average, Minimum, Multiply, Maximum"));
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<PhysicMaterial> PhysicMaterial::FromJson(const std::string& text, const std::string& source) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(Cat(source, ": not a JSON object"));
        return nullptr;
    }
    auto m = std::make_shared<PhysicMaterial>();
    m->name = source;
    // The && chain stops at the first faulty member, so one log line is written and later members
    // are not read.
    bool ok = ReadNumber(j, "bounciness", 0, 1, &m->bounciness, source) &&
              ReadNumber(j, "friction", 0, 100, &m->friction, source) &&
              ReadCombine(j, "bounceCombine", &m->bounceCombine, source) &&
              ReadCombine(j, "frictionCombine", &m->frictionCombine, source);
    return ok ? m : nullptr;
}

std::shared_ptr<PhysicMaterial> PhysicMaterial::Load(const std::string& path) {
    auto& cache = Cache();
    // A cached null is a hit too, so a path that failed stays null until ClearCache.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<PhysicMaterial> m;
    if (auto text = Resources::LoadText(path)) m = FromJson(*text, path);
    if (m) m->name = path;
    cache[path] = m;  // a broken file is reported once, not at every block
    return m;
}

// Materials already handed out live on through their shared pointers; a later Load builds a
// separate object.
void PhysicMaterial::ClearCache() { Cache().clear(); }

const PhysicMaterial& PhysicMaterial::Default() {
    static const PhysicMaterial def = [] {
        PhysicMaterial m;
        m.name = "Default";
        return m;
    }();
    return def;
}

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ca, float b, PhysicMaterialCombine cb) {
    // The rule with the higher enum value wins, so the enumerators' order matters: 0.2 with
    // Average against 0.9 with Maximum gives 0.9, not 0.55.
    switch (static_cast<int>(ca) > static_cast<int>(cb) ? ca : cb) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return a < b ? a : b;
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return a > b ? a : b;
    }
    // Reached only when the winning rule is a value outside the four enumerators.
    return (a + b) * 0.5f;
}

}  // namespace eng
