#pragma once
// The web and store addresses of the game, from the "Config/Links" resource, so a build can
// point them elsewhere without a code change.
#include <string>

class LinkSettings {
public:
    static constexpr const char* kResource = "Config/Links";

    /// The text member `member` of the links resource; `fallback` (logged once) when the
    /// resource lacks it.
    static std::string Get(const std::string& member, const std::string& fallback);
};
