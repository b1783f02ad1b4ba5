// The video buttons of the play scene's popups (the fail popup's skip, the clear popup's stars,
// the fortune cookies' three more picks, the skin progress) with the networks unavailable,
// loading and loaded: switched off with their note while no video is ready, on by themselves
// when one loads, and a tap on an off button reaches nothing.
#include <gtest/gtest.h>

#include "EndOfLevelFixture.h"
#include "frontend/ClearPopup.h"
#include "frontend/CookieRewardPopup.h"
#include "frontend/FailPopup.h"
#include "frontend/SubRewardPopup.h"
#include "platform/ads/AdConfig.h"
#include "platform/ads/VideoAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "services/GameServices.h"
#include "shell/VideoButton.h"

namespace {

using eng::AdBehaviour;

class VideoButtonTest : public EndOfLevelFixture {
protected:
    void Services(AdBehaviour main, float mainDelay, AdBehaviour sub) {
        eng::AdConfig ads;
        ads.main = {main, mainDelay, 5};
        ads.sub = {sub, 0, 5};
        GameServices::CreateForTests(ads);
        StepFrames(1);
    }
    std::vector<eng::GameObject*> Buttons() const {
        return {gm()->fail->NextAdsEventListener->gameObject(), gm()->clear->AdsEventListener->gameObject(),
                gm()->cookieReward->AddChanceListener->gameObject(), gm()->subReward->showAdsButton->gameObject()};
    }
    // Every button's gate read now: on, or off with its note in place of its content.
    void ExpectAll(bool on) {
        for (eng::GameObject* b : Buttons()) {
            SCOPED_TRACE(b->transform()->parent()->gameObject()->name + "/" + b->name);
            VideoButton* gate = b->GetComponent<VideoButton>();
            ASSERT_NE(gate, nullptr);
            gate->Refresh();
            EXPECT_EQ(gate->on(), on);
            EXPECT_EQ(gate->noVideo(), !on);
            EXPECT_EQ(b->GetComponent<eng::UICollider>()->enabled(), on);
            EXPECT_EQ(b->GetComponent<eng::UISprite>()->spriteName == "btn_pill_grey", !on);
            eng::Transform* note = b->transform()->Find("NoVideo");
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->gameObject()->activeSelf(), !on);
            EXPECT_EQ(note->gameObject()->GetComponent<eng::UILabel>()->text, VideoButton::NoVideoMessage());
            for (eng::Transform* child : b->transform()->children())
                if (child != note) {
                    EXPECT_EQ(child->gameObject()->activeSelf(), on) << child->gameObject()->name;
                }
        }
    }
};

TEST_F(VideoButtonTest, OffWhileNoNetworkHasAVideoOnWhenOneLoads) {
    struct Case {
        const char* what;
        AdBehaviour main;
        float mainDelay;
        AdBehaviour sub;
        bool onAtOnce, onAfterLoading;
    };
    const Case cases[] = {
        {"both unavailable", AdBehaviour::Unavailable, 0, AdBehaviour::Unavailable, false, false},
        {"the first still loading", AdBehaviour::Available, 1.5f, AdBehaviour::Unavailable, false, true},
        {"the first loaded", AdBehaviour::Available, 0, AdBehaviour::Unavailable, true, true},
        {"only the second", AdBehaviour::Unavailable, 0, AdBehaviour::Available, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(kOpenField);
        Services(c.main, c.mainDelay, c.sub);
        StepFrames(2);
        ExpectAll(c.onAtOnce);
        Run(2);  // longer than any load
        ExpectAll(c.onAfterLoading);
        eng::VideoAdNetwork::ShutdownAll();
    }
}

TEST_F(VideoButtonTest, TheFailPopupsSkipComesOnWhileItIsOpenAndATapOnItOffShowsNothing) {
    Load(kOpenField);
    FailLevel();
    ASSERT_EQ(Top(), "FailPopup");
    Services(AdBehaviour::Available, 1.0f, AdBehaviour::Unavailable);  // a video starts loading now
    EXPECT_EQ(eng::UICamera::FindClickable("AdsButton"), nullptr) << "switched off";
    std::string why;
    EXPECT_FALSE(eng::UICamera::SimulateClick(gm()->fail->NextAdsEventListener->gameObject(), &why));
    EXPECT_EQ(eng::VideoAdNetwork::Showing(), nullptr);
    // The game clock stands still under the popup; the video loads on real time.
    StepFrames(70);
    ASSERT_NE(eng::UICamera::FindClickable("AdsButton"), nullptr) << "on by itself";
    Click(gm()->fail->NextAdsEventListener.get());
    EXPECT_NE(eng::VideoAdNetwork::Showing(), nullptr);
}

}  // namespace
