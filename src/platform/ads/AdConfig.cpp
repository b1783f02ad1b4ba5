#include "platform/ads/AdConfig.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/storage/JsonValue.h"

namespace eng {
namespace {

// The file is read at start and again when remote values arrive: one line per problem a run.
void WarnOnce(const std::string& message) { Log::Once(LogLevel::Warning, message, message); }

using Json = nlohmann::json;

// Longest video the settings accept, so a typo cannot freeze the game for hours.
constexpr double kMaxSeconds = 120;

// Copies optional JSON members into settings that already hold values. A missing member is skipped
// silently and a bad one is warned about; either way the out argument keeps what it had, which is
// how the layer below shows through.
class Reader {
public:
    Reader(const std::string& source) : source_(source) {}

    void Seconds(const Json& obj, const char* section, const char* key, float& out, bool zeroAllowed) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        // The type test must come first, because get<double> throws on a value such as a string.
        // With zeroAllowed 0 passes, without it 0 is refused; 120 is the last value accepted.
        const bool ok = it->is_number() && it->get<double>() <= kMaxSeconds &&
                        (zeroAllowed ? it->get<double>() >= 0 : it->get<double>() > 0);
        if (!ok)
            return Warn(section, key, Cat("a number of seconds (", zeroAllowed ? "0" : "more than 0", " to 120)"), *it,
                        Cat(out));
        out = it->get<float>();
    }
    void Behaviour(const Json& obj, const char* section, AdBehaviour& out) {
        auto it = obj.find("behaviour");
        if (it == obj.end()) return;
        // Parsed into a local, so text that is not a behaviour cannot disturb out.
        AdBehaviour b{};
        if (!it->is_string() || !ParseAdBehaviour(it->get<std::string>(), b))
            return Warn(section, "behaviour", "\"available\", \"unavailable\" or \"fail_show\"", *it,
                        AdBehaviourName(out));
        out = b;
    }
    void Text(const Json& obj, const char* section, const char* key, std::string& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_string() || it->get<std::string>().empty()) return Warn(section, key, "a non-empty text", *it, out);
        out = it->get<std::string>();
    }
    void Flag(const Json& obj, const char* section, const char* key, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_boolean()) return Warn(section, key, "true or false", *it, out ? "true" : "false");
        out = it->get<bool>();
    }
    /// The member `name` when it is an object; null (warned when present) otherwise.
    const Json* Section(const Json& root, const char* name) {
        auto it = root.find(name);
        if (it == root.end()) return nullptr;
        if (!it->is_object()) {
            WarnOnce(Cat(source_, ": \"", name, "\" must be an object of settings; its defaults are used"));
            return nullptr;
        }
        // Points into root, so it is valid only as long as the parsed document lives.
        return &*it;
    }

private:
    void Warn(const char* section, const char* key, const std::string& expected, const Json& found,
              const std::string& kept) {
        std::string shown = found.dump();
        // The value found may be a whole nested object, so the warning shows its first 40 bytes at
        // most.
        if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
        WarnOnce(Cat(source_, ": ", section, ".", key, " must be ", expected, ", not ", shown, "; using ", kept));
    }
    std::string source_;
};

// Writes the shared members without braces, so that ToJson can add each network's own keys to the
// same object. The key names must match those Apply looks up, or a written file would not read
// back.
void NetworkJson(std::ostringstream& s, const AdNetworkSettings& n) {
    s << "\"behaviour\": \"" << AdBehaviourName(n.behaviour) << "\", \"load_delay\": " << n.loadDelaySeconds
      << ", \"video_length\": " << n.videoSeconds;
}

// dump adds the surrounding quotes and escapes what is inside, so an id containing a quote still
// gives valid JSON.
std::string Quoted(const std::string& v) { return Json(v).dump(); }

}  // namespace

bool AdConfig::Apply(const std::string& jsonText, const std::string& source) {
    if (std::string why; !JsonDocument::CheckDepth(jsonText, &why)) {
        WarnOnce(Cat(source, ": ", why, "; the ad settings keep their defaults"));
        return false;
    }
    Json root = Json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        WarnOnce(Cat(source, ": ", root.is_discarded() ? "not valid JSON" : "not a JSON object",
                     "; the ad settings keep their defaults"));
        return false;
    }
    Reader r(source);
    auto network = [&r](const Json& obj, const char* section, AdNetworkSettings& n) {
        r.Behaviour(obj, section, n.behaviour);
        r.Seconds(obj, section, "load_delay", n.loadDelaySeconds, true);
        r.Seconds(obj, section, "video_length", n.videoSeconds, false);
    };
    if (const Json* m = r.Section(root, "main")) {
        network(*m, "main", main);
        r.Text(*m, "main", "app_id", appId);
        r.Text(*m, "main", "unit_id", adRewardUnitId);
    }
    if (const Json* s = r.Section(root, "sub")) {
        network(*s, "sub", sub);
        r.Text(*s, "sub", "game_id", gameId);
        r.Flag(*s, "sub", "test_mode", testMode);
    }
    return true;
}

void AdConfig::ApplyFile(const std::filesystem::path& file) {
    auto read = SafeFile::Read(file, SafeFile::kSettingsLimit, SafeFile::Owner::Game);
    if (read.missing()) {
        if (std::string why; !SafeFile::Write(file, ToJson(), SafeFile::Owner::Game, &why))
            WarnOnce(Cat(why, "; the ad settings are not stored"));
        return;
    }
    if (!read.ok()) {
        WarnOnce(Cat(read.error, "; the ad settings keep their defaults"));
        return;
    }
    Apply(read.text, file.string());
}

std::string AdConfig::ToJson() const {
    std::ostringstream s;
    s << "{\n  \"main\": {";
    NetworkJson(s, main);
    s << ", \"app_id\": " << Quoted(appId) << ", \"unit_id\": " << Quoted(adRewardUnitId) << "},\n  \"sub\": {";
    NetworkJson(s, sub);
    s << ", \"game_id\": " << Quoted(gameId) << ", \"test_mode\": " << (testMode ? "true" : "false") << "}\n}\n";
    return s.str();
}

bool AdConfig::ParseOverride(const std::string& text, Override& out, std::string& error) {
    // Filled on the side and copied to out only at the end, so a text that fails halfway leaves
    // out untouched.
    Override o;
    std::stringstream parts(text);
    std::string part;
    bool any = false;
    while (std::getline(parts, part, ',')) {
        auto eq = part.find('=');
        // Without an '=' the whole part becomes the name and the value stays empty, which is no
        // behaviour, so "main" alone is refused. Only the first '=' splits; later ones stay in the
        // value.
        std::string name = part.substr(0, eq), value = eq == std::string::npos ? "" : part.substr(eq + 1);
        AdBehaviour b{};
        if ((name != "main" && name != "sub") || !ParseAdBehaviour(value, b)) {
            error = Cat("--ads takes main=B,sub=B with B one of available, unavailable, fail_show; not '", part, "'");
            return false;
        }
        (name == "main" ? o.main : o.sub) = b;
        any = true;
    }
    // Empty text yields no parts, so the loop never runs and only this test catches it.
    if (!any) {
        error = "--ads takes main=B,sub=B with B one of available, unavailable, fail_show";
        return false;
    }
    out = o;
    return true;
}

void AdConfig::ApplyOverride(const Override& o) {
    // A network the option did not name holds no value here and keeps its behaviour.
    if (o.main) main.behaviour = *o.main;
    if (o.sub) sub.behaviour = *o.sub;
}

}  // namespace eng
