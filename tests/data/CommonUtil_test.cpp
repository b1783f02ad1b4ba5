#include "data/CommonUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "data/CommonFuncion.h"
#include "support/EngineFixture.h"

using testing_support::EngineFixture;

namespace {

// Year and month must match exactly. The rest is turned into seconds from the day number down, so
// day 2 at 00:00:03 and day 1 at 23:59:59 are 4 seconds apart and pass. The 5 seconds allow for
// the time between the call under test and this one.
bool CloseToNow(const DateTime& t) {
    DateTime now = DateTime::Now();
    auto secs = [](const DateTime& d) { return ((d.day * 24 + d.hour) * 60 + d.minute) * 60 + d.second; };
    return t.year == now.year && t.month == now.month && std::abs(secs(now) - secs(t)) <= 5;
}

}  // namespace

class CommonUtilTest : public EngineFixture {};

TEST_F(CommonUtilTest, DateTimeTextHasNoLeadingZerosAndReadsBack) {
    DateTime t{2019, 3, 5, 7, 8, 9};
    EXPECT_EQ(CommonUtil::DateTimeToString(t), "2019^3^5^7^8^9");
    EXPECT_EQ(CommonUtil::StringToDateTime("2019^3^5^7^8^9"), t);
    // Leading zeros are accepted on reading though never written, a seventh part is ignored, and
    // 29 February is valid because 2020 is a leap year.
    EXPECT_EQ(CommonUtil::StringToDateTime("2020^02^29^23^59^59^extra"), (DateTime{2020, 2, 29, 23, 59, 59}));
    EXPECT_EQ(CountAt(eng::LogLevel::Warning), 0);
}

TEST_F(CommonUtilTest, UnusableDateTimeTextGivesTheCurrentTime) {
    EXPECT_TRUE(CloseToNow(CommonUtil::StringToDateTime("2019^3^5")));
    EXPECT_TRUE(CloseToNow(CommonUtil::StringToDateTime("")));
    EXPECT_EQ(CountAt(eng::LogLevel::Warning), 0);  // too few parts is an expected case, not a fault
    // Each of these has six parts, so it passes the part count and fails later: a part that is no
    // number, 30 February, hour 24, and a seconds value too large for an int.
    for (const char* bad : {"2019^x^5^7^8^9", "2019^2^30^7^8^9", "2019^3^5^24^0^0", "2019^3^5^7^8^99999999999"}) {
        // Without clearing, the warnings of earlier inputs would add up and the count of 1 below
        // would hold for the first input only.
        logLines.clear();
        EXPECT_TRUE(CloseToNow(CommonUtil::StringToDateTime(bad))) << bad;
        EXPECT_EQ(CountAt(eng::LogLevel::Warning), 1) << bad;
    }
}

TEST_F(CommonUtilTest, EnumParseMatchesNamesExactly) {
    EXPECT_EQ(CommonUtil::EnumParse<BLOCK_STATE>("BLOCK_HIGH"), BLOCK_STATE::BLOCK_HIGH);
    EXPECT_EQ(static_cast<int>(*CommonUtil::EnumParse<BLOCK_STATE>("BLOCK_HIGH")), 2);
    EXPECT_EQ(CommonUtil::EnumParse<RAIL_ANGLE>("HORIZONATAL"), RAIL_ANGLE::HORIZONATAL);
    EXPECT_EQ(CommonUtil::EnumParse<RAIL_ANGLE>("DIAGONAL_2"), RAIL_ANGLE::DIAGONAL_2);
    EXPECT_EQ(CommonUtil::EnumParse<ROTATE_AXIS>("EDGE"), ROTATE_AXIS::EDGE);
    EXPECT_EQ(CommonUtil::EnumParse<MAPTOOL_OBJECT_STATE>("Rail"), MAPTOOL_OBJECT_STATE::Rail);
    EXPECT_EQ(CountAt(eng::LogLevel::Error), 0);

    // Wrong case, a spelling the enum does not use (its own is HORIZONATAL) and empty text all
    // give no value rather than a default.
    EXPECT_FALSE(CommonUtil::EnumParse<BLOCK_STATE>("block_high"));
    EXPECT_FALSE(CommonUtil::EnumParse<RAIL_ANGLE>("HORIZONTAL"));
    EXPECT_FALSE(CommonUtil::EnumParse<MAPTOOL_OBJECT_STATE>("rail"));
    EXPECT_FALSE(CommonUtil::EnumParse<BLOCK_STATE>(""));
    EXPECT_FALSE(CommonUtil::EnumParse<BLOCK_STATE>("2"));  // numbers are not names
    EXPECT_EQ(CountAt(eng::LogLevel::Error), 5);            // each name that is none is reported
}

TEST(Enums, NumbersStoredInFilesAreFixed) {
    // Spot checks at the ends of each list: a renumbering would corrupt stored files.
    EXPECT_EQ(static_cast<int>(BLOCK_STATE::BLOCK_RAIL), 10);
    EXPECT_EQ(static_cast<int>(EFFECT_SOUND_TYPE::GOTCHA_HANDLE_3), 32);
    EXPECT_EQ(static_cast<int>(EFFECT_SOUND_TYPE::END), 33);
    EXPECT_EQ(static_cast<int>(TOGGLE_KIND::NONE), -1);
    EXPECT_EQ(static_cast<int>(TOGGLE_KIND::NoTouch), 4);
    EXPECT_EQ(static_cast<int>(StageState::Clear), 2);
    EXPECT_EQ(static_cast<int>(ANI_STATE::GAMEOVER_DOWN), 6);
    EXPECT_EQ(EnumName(SKINSTATE::Get), "Get");
    // A number outside the enum gives an empty name, so callers can print any stored value.
    EXPECT_EQ(EnumName(static_cast<BLOCK_STATE>(42)), "");
    EXPECT_EQ(RailAngleDegrees(RAIL_ANGLE::DIAGONAL_2), -45);
    // The argument only selects the enum type. Numbers 0 to 33 make 34 entries, END included.
    EXPECT_EQ(EnumEntries(EFFECT_SOUND_TYPE{}).size(), 34u);
}

// What a block of each kind is worth and looks like is tested by what it does in play
// (gameplay/BlockKindsPlayTest).
TEST(CommonFuncion, BezierPoints) {
    eng::Vector3 s{0, 0, 0}, c{1, 2, 0}, e{2, 0, 0};
    EXPECT_EQ(CommonFuncion::GetBezierCurve(s, c, e, 0), s);
    EXPECT_EQ(CommonFuncion::GetBezierCurve(s, c, e, 1), e);
    EXPECT_EQ(CommonFuncion::GetBezierCurve(s, c, e, 0.5f), (eng::Vector3{1, 1, 0}));
}

TEST(CommonUtil, ScreenshotGoesBesideTheDataFolder) {
    // The last folder of the path is replaced by the file name. When its parent is the root, the
    // result must still have a single slash.
    const std::pair<const char*, const char*> cases[] = {
        {"/data/app/files", "/data/app/ScreenShot.png"},
        {"/data/app/files/", "/data/app/ScreenShot.png"},  // a folder path with its separator
        {"/files", "/ScreenShot.png"},
    };
    for (const auto& [data, want] : cases) EXPECT_EQ(CommonUtil::ScreenCapturePath(data), want) << data;
}
