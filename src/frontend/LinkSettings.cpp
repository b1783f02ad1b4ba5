#include "frontend/LinkSettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

std::string LinkSettings::Get(const std::string& member, const std::string& fallback) {
    auto text = eng::Resources::LoadText(kResource);
    if (text) {
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_object() && doc.contains(member) && doc[member].is_string()) return doc[member].get<std::string>();
    }
    eng::Log::Once(eng::LogLevel::Error, "links:" + member,
                   eng::Cat(kResource, ": no text member \"", member, "\"; using ", fallback));
    return fallback;
}
