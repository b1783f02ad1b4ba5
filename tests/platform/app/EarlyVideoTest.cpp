// Starting video early changes the locale variable only while it starts: the language and
// everything else that reads the locale later see the player's own (set or unset).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/app/EarlyVideo.h"

namespace {

std::optional<std::string> LcAll() {
    const char* v = std::getenv("LC_ALL");
    return v ? std::optional<std::string>(v) : std::nullopt;
}

TEST(EarlyVideo, GivesThePlayersLocaleBack) {
    const std::optional<std::string> outer = LcAll();
    const std::optional<std::string> cases[] = {std::string("ko_KR.UTF-8"), std::nullopt};
    for (const auto& lcAll : cases) {
        if (lcAll) setenv("LC_ALL", lcAll->c_str(), 1);
        else unsetenv("LC_ALL");
        eng::EarlyVideo::Start();
        EXPECT_EQ(LcAll(), lcAll) << lcAll.value_or("(unset)");
        eng::EarlyVideo::Stop();
    }
    if (outer) setenv("LC_ALL", outer->c_str(), 1);
    else unsetenv("LC_ALL");
}

}  // namespace
