// Every label of every screen and popup at the largest text size, in both languages, through
// the real game binary (the walk of ScreenWalk.h): each text fits its box and stays on the
// screen, no two texts of one screen or popup run into each other, and none is drawn smaller
// than it is at the standard size, so shrinking to fit stays a last resort that never undoes
// the player's choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreenWalk.h"

namespace {

using Json = nlohmann::json;

constexpr float kSlack = 2;  // reference pixels of rounding and anti-aliasing

std::string What(const Json& t) { return t["name"].get<std::string>() + ": \"" + t["text"].get<std::string>() + "\""; }

/// The screen or popup a label belongs to: its path's first two parts ("UI Root/ClearPopup").
std::string Owner(const std::string& path) {
    const auto first = path.find('/');
    return path.substr(0, first == std::string::npos ? path.size() : path.find('/', first + 1));
}

/// True when the drawn texts of `a` and `b` cover one another by more than the slack.
bool Overlap(const Json& a, const Json& b) {
    const float ax = a["rect"][0], ay = a["rect"][1], aw = a["rect"][2], ah = a["rect"][3];
    const float bx = b["rect"][0], by = b["rect"][1], bw = b["rect"][2], bh = b["rect"][3];
    return std::min(ax + aw, bx + bw) - std::max(ax, bx) > kSlack &&
           std::min(ay + ah, by + bh) - std::max(ay, by) > kSlack;
}

class TextSizeWalk : public ScreenWalk {
protected:
    /// One label on its own: in its box, on the screen, not below its standard size.
    static void ExpectFits(const Json& t) {
        const int size = t["size"], shown = t["shown"];
        const float boxW = t["box"][0], boxH = t["box"][1], w = t["printed"][0], h = t["printed"][1];
        EXPECT_LE(w, boxW + 0.5f) << What(t);
        EXPECT_LE(h, boxH + 0.5f) << What(t);
        EXPECT_GE(shown, size) << What(t);
        const float x = t["rect"][0], y = t["rect"][1];
        EXPECT_TRUE(x >= -kSlack && y >= -kSlack && x + w <= 1280 + kSlack && y + h <= 720 + kSlack)
            << What(t) << " leaves the screen";
    }
    /// Texts of one screen or popup apart; a caption and its own shadow or parts excepted.
    static void ExpectApart(const Json& texts) {
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const std::string a = texts[i]["name"], b = texts[j]["name"];
                if (Owner(a) != Owner(b) || a.rfind(b + "/", 0) == 0 || b.rfind(a + "/", 0) == 0) continue;
                EXPECT_FALSE(Overlap(texts[i], texts[j])) << What(texts[i]) << " runs into " << What(texts[j]);
            }
    }
};

TEST_F(TextSizeWalk, EveryLabelFitsItsBoxAtOneHundredAndFiftyPercentInBothLanguages) {
    for (const char* lang : {"ko", "en"}) {
        SCOPED_TRACE(lang);
        WalkEveryScreen(lang, 150);
        int labels = 0, full = 0;
        for (const std::string& stop : Stops()) {
            SCOPED_TRACE(stop);
            const Json texts = Texts(stop);
            ASSERT_TRUE(texts.is_array()) << "no texts written";
            for (const Json& t : texts) {
                ExpectFits(t);
                ++labels;
                full += t["shown"].get<int>() >= (t["size"].get<int>() * 3 + 1) / 2;
            }
            ExpectApart(texts);
        }
        // Most texts take the full size: the setting reached them.
        EXPECT_GT(full, labels / 2);
        // How often shrinking was needed, for the record (ctest's XML output).
        RecordProperty(std::string("labels_") + lang, labels);
        RecordProperty(std::string("full_size_") + lang, full);
    }
}

}  // namespace
