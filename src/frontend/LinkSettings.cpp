/*
 * Looks up one text member of a JSON resource, loading and parsing the resource anew on each call.
 */
#include "frontend/LinkSettings.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/JsonValue.h"

std::string LinkSettings::Get(const std::string& member, const std::string& fallback) {
    eng::JsonDocument doc;
    auto text = eng::Resources::LoadText(kResource);
    // A missing resource, a failed parse and a member that is not a string all end in the same
    // fallback below.
    if (text && doc.Parse(*text, nullptr)) {
        eng::JsonValue value = doc.Root().Member(member);
        if (value.type() == eng::JsonType::String) return std::string(value.AsString());
    }
    eng::Log::Once(eng::LogLevel::Error, "links:" + member,
                   eng::Cat(kResource, ": no text member \"", member, "\"; using ", fallback));
    return fallback;
}
