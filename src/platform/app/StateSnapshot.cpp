#include "platform/app/StateSnapshot.h"
#include "platform/core/Context.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/JsonWriter.h"

namespace eng {
namespace {

struct State {
    // A vector rather than a map, because its order is the order of the blocks in the output.
    std::vector<std::pair<std::string, std::function<std::string()>>> providers;
    std::function<std::vector<std::string>()> popups;
};
State& S() { return Context::Current().Get<State>(); }

std::string Quoted(const std::string& s) {
    JsonWriter w;
    w.String(s);
    return w.Take();
}

// A provider's text goes in as written (member order and float text are the provider's), once
// it is known to be one JSON value.
std::string Checked(const std::string& name, const std::string& text) {
    // The text must be one value and nothing more: `{"a":1} x` is refused, since pasting it in
    // would break the whole document.
    if (nlohmann::json::accept(text)) return text;
    Log::Once(LogLevel::Error, "state:" + name, Cat("State block '", name, "' is not valid JSON; written as null"));
    return "null";
}

}  // namespace

void StateSnapshot::AddProvider(const std::string& name, std::function<std::string()> json) {
    for (auto& [n, fn] : S().providers)
        if (n == name) {
            // Replacing in place keeps the block's position; a second entry would write the same
            // key twice.
            fn = std::move(json);
            return;
        }
    S().providers.emplace_back(name, std::move(json));
}

void StateSnapshot::RemoveProvider(const std::string& name) {
    std::erase_if(S().providers, [&](const auto& p) { return p.first == name; });
}

void StateSnapshot::SetPopupListProvider(std::function<std::vector<std::string>()> popups) {
    S().popups = std::move(popups);
}

std::string StateSnapshot::Build() {
    std::string out = "{\n  \"scene\": " + Quoted(SceneManager::ActiveSceneName()) + ",\n  \"popups\": [";
    // An unset std::function throws when called, so a missing popup provider is treated as an
    // empty list.
    std::vector<std::string> popups = S().popups ? S().popups() : std::vector<std::string>{};
    for (size_t i = 0; i < popups.size(); ++i) out += (i ? ", " : "") + Quoted(popups[i]);
    out += "]";
    // Copy: a provider may add or remove providers while it runs.
    auto providers = S().providers;
    for (const auto& [name, fn] : providers) {
        std::string text = fn ? fn() : std::string();
        // Each block brings its own leading comma, so skipping one here leaves no stray comma
        // behind.
        if (text.empty()) continue;
        out += ",\n  " + Quoted(name) + ": " + Checked(name, text);
    }
    out += "\n}\n";
    return out;
}

bool StateSnapshot::Write(const std::string& path, std::string& error) {
    std::string why;
    if (!SafeFile::Write(path, Build(), SafeFile::Owner::Player, &why)) {
        error = Cat("cannot write the state snapshot: ", why);
        return false;
    }
    return true;
}

// The popup callback goes too, so it has to be registered again afterwards.
void StateSnapshot::Reset() { S() = State{}; }

}  // namespace eng
