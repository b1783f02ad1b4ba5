// The settings popup as the sandbox places it, driven by clicks on its objects' names.
#include <nlohmann/json.hpp>
#include "FrontendFixture.h"
#include "frontend/SettingPopup.h"
#include "frontend/SettingPopupLayout.h"

#include "platform/app/StateSnapshot.h"
#include "platform/device/Device.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "progression/ComfortSettings.h"
#include "progression/GlobalManager.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"

using namespace eng;
using frontend_test::FrontendFixture;

namespace {

// Drives the settings popup through simulated clicks and one key press, then reads the result from
// sprites, object activity, manager flags and stored preferences. Build makes the popup and its
// opening button as one construction unit, and the first frame leaves the popup hidden, so a test
// clicks SettingButton before touching anything inside. The popup pointer is null until Build has
// run, and a test that restarts calls Build again to replace it.
class Settings : public FrontendFixture {
protected:
    void Build() {
        Runtime::BeginConstruction();
        popup = BuildSettingPopup();
        BuildSettingButton(popup);
        Runtime::EndConstruction();
        StepFrames(1);
    }
    // A failed ASSERT returns from this helper alone: the test is marked failed, but its body goes
    // on with the next line.
    void Click(const std::string& name) {
        GameObject* go = UICamera::FindClickable(name);
        ASSERT_NE(go, nullptr) << name;
        std::string why;
        ASSERT_TRUE(UICamera::SimulateClick(go, &why)) << why;
        StepFrames(1);
    }
    // The order is music, effects, haptics. The even picture of a pair means on and the odd one
    // off: 2/3, 0/1 and 4/5.
    std::vector<std::string> Pictures() const {
        return {popup->bgmSpr->spriteName, popup->soundSpr->spriteName, popup->hapticSpr->spriteName};
    }
    SettingPopup* popup = nullptr;
};

TEST_F(Settings, SwitchesShowTheirStateAndSurviveARestart) {
    Build();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    Click("SettingButton");
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"setting_btn_2", "setting_btn_0", "setting_btn_4"}));

    Click("BGMButton");
    Click("EffectButton");
    Click("HapticButton");
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"setting_btn_3", "setting_btn_1", "setting_btn_5"}));
    EXPECT_TRUE(SoundManager::Instance()->IsMuteBGM());
    EXPECT_TRUE(SoundManager::Instance()->IsMute());
    EXPECT_FALSE(GlobalManager::Instance()->isHaptic);

    Restart();
    Build();
    Click("SettingButton");
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"setting_btn_3", "setting_btn_1", "setting_btn_5"}));
    Click("HapticButton");
    EXPECT_EQ(popup->hapticSpr->spriteName, "setting_btn_4");
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(SecurePrefs::GetInt("IsHaptic", -1), 1);
}

TEST_F(Settings, ComfortButtonsStepStoreAndShowTheirValuesAndSurviveARestart) {
    ComfortSettings::Register();
    Build();
    Click("SettingButton");
    auto shown = [&] {
        return std::vector<std::string>{popup->reduceMotionText->text, popup->targetColoursText->text,
                                        popup->textSizeText->text, popup->aimHandText->text};
    };
    auto block = [] { return nlohmann::json::parse(StateSnapshot::Build())["settings"]; };
    EXPECT_EQ(shown(), (std::vector<std::string>{"Off", "Standard", "100 %", "Right hand"}));
    EXPECT_EQ(block(), nlohmann::json::parse(
                           R"({"reduceMotion":false,"targetColours":"standard","textSize":100,"aimHand":"right"})"));

    // The text size steps round: 100 -> 125 -> 150 -> 100, and labels follow it at once.
    const int before = popup->textSizeText->scaledFontSize();
    for (int expected : {125, 150, 100}) {
        Click("TextSizeButton");
        EXPECT_EQ(ComfortSettings::TextSize(), expected);
        EXPECT_EQ(popup->textSizeText->text, std::to_string(expected) + " %");
        EXPECT_EQ(popup->textSizeText->scaledFontSize(), std::lround(before * expected / 100.0));
    }
    Click("TextSizeButton");
    Click("ReduceMotionButton");
    Click("TargetColoursButton");
    Click("AimHandButton");
    EXPECT_EQ(shown(), (std::vector<std::string>{"On", "Colour-blind safe", "125 %", "Left hand"}));

    Restart();
    ComfortSettings::Register();
    Build();
    Click("SettingButton");
    EXPECT_EQ(shown(), (std::vector<std::string>{"On", "Colour-blind safe", "125 %", "Left hand"}));
    EXPECT_EQ(block(),
              nlohmann::json::parse(R"({"reduceMotion":true,"targetColours":"safe","textSize":125,"aimHand":"left"})"));
    Click("AimHandButton");
    EXPECT_EQ(ComfortSettings::Hand(), AimHand::Right);
    EXPECT_EQ(SecurePrefs::GetInt("AimHand", -1), 0);
}

TEST_F(Settings, ReducedMotionOpensThePopupAtFullSizeWithAFade) {
    Build();
    // Closed halfway through a fade, then opened with full motion: the window is opaque again.
    ComfortSettings::SetReduceMotion(true);
    Click("SettingButton");
    Click("CloseButton");
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "reduced motion" : "standard motion");
        ComfortSettings::SetReduceMotion(calm);
        Click("SettingButton");
        auto* panel = popup->gameObject()->GetComponent<UIPanel>();
        const float scale = popup->transform()->localScale->x, alpha = panel->alpha;
        if (calm) {
            EXPECT_EQ(scale, 1.0f);
            EXPECT_LT(alpha, 0.9f);
        } else {
            EXPECT_LT(scale, 1.0f);
            EXPECT_EQ(alpha, 1.0f);
        }
        StepFrames(20);
        EXPECT_EQ(popup->transform()->localScale->x, 1.0f);
        EXPECT_EQ(panel->alpha, 1.0f);
        Click("CloseButton");
    }
}

TEST_F(Settings, AStoredTextSizeOutsideTheStepsReadsAsStandardAndBadSizesAreRefused) {
    SecurePrefs::SetInt("TextSize", 175);
    EXPECT_EQ(ComfortSettings::TextSize(), 100);
    ComfortSettings::SetTextSize(90);
    EXPECT_EQ(ComfortSettings::TextSize(), 100);
    EXPECT_EQ(SecurePrefs::GetInt("TextSize", -1), 175);  // nothing written over it
    EXPECT_EQ(ComfortSettings::NextTextSize(175), 100);
}

TEST_F(Settings, BackgroundTapsLeaveItOpenAndCloseOrTheBackKeyCloseIt) {
    Build();
    Click("SettingButton");
    Click("Back");
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    Click("CloseButton");
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(PopupManager::Instance()->panels.empty());
    Click("SettingButton");
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(Settings, TheWebButtonOpensTheMakersPageFromTheLinkSettings) {
    Device::SetHeadless(true);
    Build();
    Click("SettingButton");
    Click("WebButton");
    EXPECT_EQ(Device::LastOpenedURL(), SettingPopup::MakerWebPage());
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means the
    // address has this prefix.
    EXPECT_EQ(Device::LastOpenedURL().rfind("https://", 0), 0u);
}

}  // namespace
