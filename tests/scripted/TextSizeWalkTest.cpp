// Every label of every screen and popup at the largest text size, in both languages, through
// the real game binary (the walk of ScreenWalk.h): each text fits its box, and none is drawn
// smaller than it is at the standard size, so shrinking to fit stays a last resort that never
// undoes the player's choice.
#include <gtest/gtest.h>

#include "ScreenWalk.h"

namespace {

class TextSizeWalk : public ScreenWalk {};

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
                const std::string what = t["name"].get<std::string>() + ": \"" + t["text"].get<std::string>() + "\"";
                const int size = t["size"], shown = t["shown"];
                const float boxW = t["box"][0], boxH = t["box"][1], w = t["printed"][0], h = t["printed"][1];
                EXPECT_LE(w, boxW + 0.5f) << what;
                EXPECT_LE(h, boxH + 0.5f) << what;
                EXPECT_GE(shown, size) << what;
                ++labels;
                full += shown >= (size * 3 + 1) / 2;
            }
        }
        // Most texts take the full size: the setting reached them.
        EXPECT_GT(full, labels / 2);
        // How often shrinking was needed, for the record (ctest's XML output).
        RecordProperty(std::string("labels_") + lang, labels);
        RecordProperty(std::string("full_size_") + lang, full);
    }
}

}  // namespace
