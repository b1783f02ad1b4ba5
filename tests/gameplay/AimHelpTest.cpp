// The aiming help of the play scene: the angle readout beside the knob, the one-time fine-aim
// hint after near misses on a narrow level (with windows handed in, and with the shipped
// windows table on a shipped level), and the keyboard help card.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EndOfLevelFixture.h"
#include "data/JsonDataManager.h"
#include "frontend/FailPopup.h"
#include "frontend/ReplayDirector.h"
#include "gameplay/AimReadout.h"
#include "gameplay/AimingHud.h"
#include "gameplay/ControllItem.h"
#include "gameplay/DesktopControls.h"
#include "gameplay/FineAimHint.h"
#include "gameplay/KeyHelpCard.h"
#include "gameplay/PlayLayout.h"
#include "gameplay/ReplayRecorder.h"
#include "gameplay/ReplayRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/ComfortSettings.h"
#include "progression/GlobalManager.h"

using eng::Vector2;

namespace {

class AimHelpTest : public EndOfLevelFixture {
protected:
    template <class T>
    T* Part() {
        return gm()->gameObject()->transform()->parent()->gameObject()->GetComponent<T>();
    }
    FineAimHint* hint() { return Part<FineAimHint>(); }
    KeyHelpCard* card() { return Part<KeyHelpCard>(); }
    // Fires at `angle` and runs until the ball is back on the cannon.
    void ShootAt(float angle) {
        ASSERT_TRUE(RunUntil([&] { return AimingHud::Aiming(*gm()); }, 20));
        gm()->SetAngle(angle, 1);
        gm()->controller->FireNow();
        ASSERT_TRUE(gm()->bShot);
        ASSERT_TRUE(RunUntil([&] { return !gm()->bShot || gm()->bGameOver || gm()->bClear; }, 20));
        ASSERT_FALSE(gm()->bClear);
        StepFrames(2);
    }
    // One narrow window, as the table would hold it.
    static LevelWindowInfo Windows(std::vector<LevelWindowInfo::Span> windows, float widest = 0.55f) {
        LevelWindowInfo w;
        w.windows = std::move(windows);
        w.widest = widest;
        return w;
    }
};

TEST(AimReadoutText, OneDecimalAndTheDegreeSign) {
    const std::pair<float, const char*> cases[] = {{67.5f, "67.5°"},
                                                   {-112.34f, "-112.3°"},
                                                   {-0.04f, "0.0°"},
                                                   {179.96f, "180.0°"},
                                                   {0.1f, "0.1°"}};
    for (const auto& [deg, text] : cases) EXPECT_EQ(AimReadout::Text(deg), text) << deg;
}

TEST(FineAimHintRules, MissDistanceAndNarrowLevels) {
    const std::vector<LevelWindowInfo::Span> windows = {{39.3f, 39.8f}, {45, 45.5f}, {179.6f, 180}, {-180, -179.5f}};
    struct Case {
        float angle, degrees;
    };
    const Case cases[] = {
        {39.5f, 0},  {39.3f, 0},   {38.8f, 0.5f},  {42.0f, 2.2f},   {43.0f, 2.0f},
        {179.9f, 0}, {-179.7f, 0}, {179.0f, 0.6f}, {-178.9f, 0.6f},
    };
    for (const Case& c : cases) EXPECT_NEAR(FineAimHint::MissDegrees(windows, c.angle), c.degrees, 1e-4f) << c.angle;
    EXPECT_EQ(FineAimHint::MissDegrees({}, 10), std::numeric_limits<float>::infinity());

    // Narrow: some window, none as wide as three degrees, nothing moving.
    struct Level {
        float widest;
        bool moving, hasWindows, narrow;
    };
    const Level levels[] = {{2.95f, false, true, true},
                            {3.0f, false, true, false},
                            {1, true, true, false},
                            {0, false, false, false}};
    for (const Level& l : levels) {
        LevelWindowInfo w;
        w.widest = l.widest;
        w.moving = l.moving;
        if (l.hasWindows) w.windows = {{10, 10 + l.widest - 0.05f}};
        EXPECT_EQ(FineAimHint::Narrow(w), l.narrow) << l.widest << (l.moving ? " moving" : "");
    }
}

TEST_F(AimHelpTest, TheReadoutFollowsTheDragAndADragPastTheEdgeAimsFiner) {
    Load(kOpenField);
    AimReadout* readout = Part<AimReadout>();
    ASSERT_NE(readout, nullptr);
    EXPECT_FALSE(readout->showing());
    Press();
    const float r = gm()->controller->ratioValue;
    DragBy({0, 150 * r});
    ASSERT_TRUE(readout->showing());
    EXPECT_EQ(readout->label->text, "90.0°");
    // Above the knob, whole on screen.
    const eng::Vector3 knob = gm()->controller->stickObject->transform()->position();
    EXPECT_GT(readout->panel->transform()->position().y, knob.y);
    // One pixel sideways turns the aim less the farther the finger is, past the reach too.
    DragBy({1, 150 * r});
    const float nearStep = std::fabs(gm()->angle - 90);
    DragBy({1, 600 * r});
    const float farStep = std::fabs(gm()->angle - 90);
    EXPECT_GT(nearStep, 0);
    EXPECT_GT(farStep, 0);
    EXPECT_LT(farStep, nearStep / 3);
    EXPECT_EQ(readout->label->text, AimReadout::Text(gm()->angle));
    Release();
    EXPECT_FALSE(readout->showing());
}

TEST_F(AimHelpTest, TheHintShowsOnceAfterTwoNearMissesAndNeverAgain) {
    Load(kOpenField);
    ASSERT_FALSE(FineAimHint::AlreadyShown());
    hint()->UseWindows(Windows({{91, 91.5f}}));
    ShootAt(88.0f);  // three degrees off: not near
    ShootAt(91.2f);  // inside the window but no clear (a window of the level as it starts)
    EXPECT_EQ(hint()->nearMisses(), 0);
    ShootAt(90.5f);
    EXPECT_EQ(hint()->nearMisses(), 1);
    EXPECT_FALSE(hint()->showing());
    ShootAt(92.2f);
    EXPECT_EQ(hint()->nearMisses(), 2);
    // It waits for the next aim.
    ASSERT_TRUE(RunUntil([&] { return hint()->showing(); }, 5));
    EXPECT_EQ(hint()->label->text, FineAimHint::Text(false));
    EXPECT_TRUE(FineAimHint::AlreadyShown());
    // With the keyboard in use it names the keys; the next shot takes it away.
    Key(eng::KeyCode::Left);
    EXPECT_EQ(hint()->label->text, "Shift + arrows: 0.1°");
    ShootAt(90.5f);
    EXPECT_FALSE(hint()->showing());

    // Never again: not on this level played anew, nor after a restart of the game.
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart" : "level again");
        if (restart) {
            RestartEngine();
            RegisterPlayScene();
            UseFixtureLevels();
        }
        Load(kOpenField);
        hint()->UseWindows(Windows({{91, 91.5f}}));
        ShootAt(90.5f);
        ShootAt(90.6f);
        EXPECT_FALSE(RunUntil([&] { return hint()->showing(); }, 3));
        EXPECT_EQ(hint()->nearMisses(), 0);  // a hint already given judges no miss
    }
}

// A replay's near misses are not the player aiming now: no hint over the replay, and the one
// hint is still theirs to get when they play.
TEST_F(AimHelpTest, AReplaysNearMissesBringNoHintAndLeaveItUnspent) {
    Load(kOpenField);
    ReplayRecord watched;
    watched.level = GlobalManager::Instance()->SelectLevel;
    gm()->recorder->Watch(watched);
    hint()->UseWindows(Windows({{91, 91.5f}}));
    ShootAt(90.5f);
    ShootAt(92.2f);
    EXPECT_EQ(hint()->nearMisses(), 0);
    EXPECT_FALSE(RunUntil([&] { return hint()->showing(); }, 2));
    EXPECT_FALSE(FineAimHint::AlreadyShown());
}

// The second near miss was the level's last shot: the hint waits under the fail popup, and it
// belongs to that level, so a skip by video to the next one leaves it behind, unspent.
TEST_F(AimHelpTest, AHintEarnedWithTheLastShotStaysWithItsLevel) {
    Load(kOpenField);
    hint()->UseWindows(Windows({{91, 91.5f}}));
    ShootAt(90.5f);
    gm()->TotalShot = GameMainManager::kMaxShots - 1;
    ASSERT_TRUE(RunUntil([&] { return AimingHud::Aiming(*gm()); }, 20));
    gm()->SetAngle(92.2f, 1);
    gm()->controller->FireNow();
    ASSERT_TRUE(RunUntil([&] { return Top() == "FailPopup"; }, 12));
    EXPECT_EQ(hint()->nearMisses(), 2);
    Click(gm()->fail->NextAdsEventListener.get());
    WatchVideo();
    PassSkinProgress();
    Click(eng::GameObject::Find("NextButton")->GetComponent<eng::UIEventListener>());
    ASSERT_EQ(G()->SelectLevel, kOpenField + 1);
    ASSERT_TRUE(RunUntil([&] { return AimingHud::Aiming(*gm()) && Popups().empty(); }, 5));
    EXPECT_FALSE(RunUntil([&] { return hint()->showing(); }, 2));
    EXPECT_FALSE(FineAimHint::AlreadyShown());
}

TEST_F(AimHelpTest, TheHintTextsInBothLanguages) {
    const std::string was = eng::Device::Language();
    eng::Device::SetLanguage("ko");
    EXPECT_EQ(FineAimHint::Text(true), "Shift + 방향키: 0.1°");
    EXPECT_EQ(FineAimHint::Text(false).find("Drag"), std::string::npos);
    eng::Device::SetLanguage("en");
    EXPECT_EQ(FineAimHint::Text(false), "Drag farther for finer aim");
    eng::Device::SetLanguage(was);
}

// The shipped windows table on a shipped level whose widest window is under three degrees: the
// windows are known at the first miss, so the hint comes at the next aim after the second one.
TEST_F(AimHelpTest, NearMissesOnANarrowShippedLevelBringTheHintWithTheShippedWindows) {
    JsonDataManager::Instance()->SetTextSource([](const std::string& path) { return eng::Resources::LoadText(path); });
    constexpr int kNarrowLevel = 50;
    Load(kNarrowLevel);
    ShootAt(40.3f);  // above the window that ends at 39.85
    EXPECT_TRUE(hint()->windowsKnown());
    EXPECT_EQ(hint()->nearMisses(), 1);
    ShootAt(40.5f);
    EXPECT_EQ(hint()->nearMisses(), 2);
    EXPECT_TRUE(RunUntil([&] { return hint()->showing(); }, 1));
}

// A level whose layout is not the one the table was made on gets no windows from it (the
// fixture levels play under the shipped levels' numbers).
TEST_F(AimHelpTest, ALayoutTheTableWasNotMadeOnHasNoWindows) {
    Load(kOpenField);
    ShootAt(88.0f);
    ShootAt(88.5f);
    EXPECT_FALSE(hint()->windowsKnown());
    EXPECT_EQ(hint()->nearMisses(), 0);
}

TEST_F(AimHelpTest, KeyHelpCardOpensAndClosesPausesNothingAndGivesTheBackKeyBack) {
    Load(kOpenField);
    ASSERT_NE(card(), nullptr);
    EXPECT_FALSE(card()->open());
    Key(eng::KeyCode::F1);
    ASSERT_TRUE(card()->open());
    // Nothing stops under it: the clock runs and the arrows still turn the aim.
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_TRUE(Popups().empty());
    const float before = gm()->angle;
    Key(eng::KeyCode::Left);
    EXPECT_NEAR(gm()->angle, before + DesktopControls::kStepDegrees, 1e-4f);
    // Escape closes the card and nothing else.
    Key(eng::KeyCode::Escape);
    EXPECT_FALSE(card()->open());
    EXPECT_TRUE(Popups().empty());
    // F1 toggles, ? (typed) too, and the close button closes.
    Key(eng::KeyCode::F1);
    EXPECT_TRUE(card()->open());
    Key(eng::KeyCode::F1);
    EXPECT_FALSE(card()->open());
    eng::Input::BeginFrame();
    eng::Input::FeedText("?");
    StepFrames(1);
    eng::Input::BeginFrame();
    EXPECT_TRUE(card()->open());
    EXPECT_EQ(card()->closeButton->gameObject()->name, "KeyHelpCloseButton");
    Click(card()->closeButton.get());
    EXPECT_FALSE(card()->open());
    StepFrames(1);
    // The back key is the scene's again: it pauses, and the card does not open over a popup.
    Key(eng::KeyCode::Escape);
    EXPECT_EQ(Top(), "PausePopup");
    Key(eng::KeyCode::F1);
    EXPECT_FALSE(card()->open());
}

// At the largest text size every row of the key card grows like the others: a row too long for
// its column takes two lines instead of shrinking, and the card grows to hold them.
TEST_F(AimHelpTest, AtTheLargestTextSizeEveryKeyCardRowGrowsAndStaysOnTheCard) {
    const std::string was = eng::Device::Language();
    ComfortSettings::Register();  // the labels read the text size from the settings
    ComfortSettings::SetTextSize(150);
    for (const char* lang : {"ko", "en"}) {
        SCOPED_TRACE(lang);
        eng::Device::SetLanguage(lang);
        Load(kOpenField);
        Key(eng::KeyCode::F1);
        ASSERT_TRUE(card()->open());
        const auto pixels = [](const eng::UIWidget& w, const eng::Rect& local) {
            const eng::Vector2 c = PlayLayout::ToPixels(w.transform()->position());
            return eng::Rect{c.x + local.x, c.y + local.y, local.width, local.height};
        };
        auto* back = card()->card->transform()->Find("Back")->gameObject()->GetComponent<eng::UISprite>();
        const eng::Rect white = pixels(*back, {-back->width * 0.5f, -back->height * 0.5f,
                                               static_cast<float>(back->width), static_cast<float>(back->height)});
        std::vector<std::pair<std::string, eng::Rect>> rows;
        for (eng::UILabel* l : card()->card->GetComponentsInChildren<eng::UILabel>()) {
            const std::string& name = l->gameObject()->name;
            if (name.rfind("Keys", 0) != 0 && name.rfind("Action", 0) != 0) continue;
            EXPECT_EQ(l->shownFontSize(), l->scaledFontSize()) << l->text;
            EXPECT_GT(l->scaledFontSize(), l->fontSize) << l->text;
            const eng::Rect r = pixels(*l, l->printedRect());
            EXPECT_TRUE(r.x >= white.x && r.y >= white.y && r.xMax() <= white.xMax() && r.yMax() <= white.yMax())
                << l->text << " leaves the card";
            rows.push_back({name.substr(name.find_first_of("0123456789")), r});
        }
        ASSERT_EQ(rows.size(), 2 * KeyHelpCard::Rows().size());
        for (const auto& [row, r] : rows)
            for (const auto& [other, o] : rows)
                if (row != other) {
                    EXPECT_LE(eng::Rect::Intersect(r, o).width * eng::Rect::Intersect(r, o).height, 0)
                        << "rows " << row << ", " << other;
                }
    }
    eng::Device::SetLanguage(was);
    ComfortSettings::SetTextSize(100);
}

TEST(KeyHelpCardRows, EveryKeyInBothLanguagesWithTheSteps) {
    const std::string was = eng::Device::Language();
    for (const char* lang : {"en", "ko"}) {
        SCOPED_TRACE(lang);
        eng::Device::SetLanguage(lang);
        const std::vector<KeyHelpCard::Row> rows = KeyHelpCard::Rows();
        ASSERT_GE(rows.size(), 8u);
        std::string all;
        for (const KeyHelpCard::Row& r : rows) {
            EXPECT_FALSE(r.keys.empty());
            EXPECT_FALSE(r.action.empty());
            all += r.keys + " " + r.action + "\n";
        }
        for (const char* must : {"0.5°", "0.1°", "Space", "Shift", "F1", "F11"})
            EXPECT_NE(all.find(must), std::string::npos) << must;
    }
    eng::Device::SetLanguage(was);
}

}  // namespace

namespace {

// The darkest grey level (Rec. 601 luma) of the last frame within `r` (reference pixels of the
// 1280 x 720 view, origin bottom left).
double DarkestIn(const eng::Rect& r) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(eng::RenderDevice::ReadPixels(px, w, h));
    const float s = static_cast<float>(w) / 1280;
    double darkest = 255;
    for (int y = static_cast<int>(r.y * s); y < static_cast<int>(r.yMax() * s); ++y)
        for (int x = static_cast<int>(r.x * s); x < static_cast<int>(r.xMax() * s); ++x) {
            const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            darkest = std::min(darkest, 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]);
        }
    return darkest;
}

// The replay's banner and status line sit above the head-up display; the key card opened over
// a replay must cover them, not be written over. Drawn by the software renderer.
TEST_F(AimHelpTest, TheKeyCardOpenedOverAReplayCoversItsStatusLine) {
    eng::RenderConfig cfg;
    cfg.headless = true;
    ASSERT_TRUE(eng::RenderDevice::Init(cfg));
    const int render = eng::Runtime::AddHook(eng::FramePhase::Render, [](float) {
        eng::RenderDevice::BeginFrame();
        eng::RenderDevice::RenderFrame();
        eng::RenderDevice::Present();
    });
    // A replay of another layout: the status line says so at once, and nothing plays.
    ReplayRecord watched;
    watched.level = kOpenField;
    ReplayRequest::Set({watched, false});
    Load(kOpenField);
    ASSERT_NE(ReplayDirector::Instance.get(), nullptr);
    const eng::UILabel* status = ReplayDirector::Instance->status;
    ASSERT_TRUE(status && status->isActiveAndEnabled() && !status->text.empty());
    // The status line's band inside the card's white, under the card's frame.
    const eng::Vector3 at = status->transform()->position();
    const float y = at.y * 360 + 360;
    const eng::Rect band{440, y - 14, 400, 8};
    ASSERT_LE(band.yMax(), 606) << "the band leaves the card's white";
    StepFrames(1);
    EXPECT_LT(DarkestIn(band), 120) << "the status line's ink, before the card opens";
    Key(eng::KeyCode::F1);
    ASSERT_TRUE(card()->open());
    StepFrames(1);
    EXPECT_GT(DarkestIn(band), 200) << "the card's white over the status line";
    // The replay took no key: the card is the only thing the key changed.
    EXPECT_TRUE(Popups().empty());
    eng::Runtime::RemoveHook(render);
    eng::RenderDevice::Shutdown();
}

}  // namespace
