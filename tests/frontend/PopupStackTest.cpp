// The popup stack and the panel base: render queues by stack place, set-up, closing, the
// back action and background taps.
#include "FrontendFixture.h"
#include "frontend/SettingPopup.h"
#include "platform/app/StateSnapshot.h"
#include "platform/audio/AudioSource.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"

using namespace eng;
using frontend_test::FrontendFixture;

namespace {

class PopupStack : public FrontendFixture {
protected:
    // Lists the queues in the order of the popup's panels, its own before those of its children.
    std::vector<int> Queues(const PanelBase* p) {
        std::vector<int> q;
        for (const UIPanel* panel : p->panels) q.push_back(panel->startingRenderQueue);
        return q;
    }
};

// Adds no behaviour. It exists because the stack reports popups by type name, and a second type
// makes their order visible.
class ReviewLikePopup : public PanelBase {};

TEST_F(PopupStack, EachPopupOpenedDrawsAboveTheOnesBefore) {
    auto* a = MakePopup<ReviewLikePopup>("A", 1);
    auto* b = MakePopup<PanelBase>("B", 2);
    // The first frame runs the set-up, which hides popups placed active. Opening them before it
    // would mix the two steps.
    StepFrames(1);
    a->EnablePopup();
    b->EnablePopup();
    EXPECT_EQ(Queues(a), (std::vector<int>{3110}));
    // Even the lowest queue of B, 3120, is above A's 3110, so the whole of B covers A.
    EXPECT_EQ(Queues(b), (std::vector<int>{3120, 3150}));
    PopupManager* pm = PopupManager::Instance();
    // The total counts panels, not popups: one for A and two for B.
    EXPECT_EQ(pm->lastPanel, 3);
    EXPECT_EQ(pm->OpenPopupNames(), (std::vector<std::string>{"PanelBase", "ReviewLikePopup"}));

    // Closing never lowers the running total; only ClearAll does.
    b->ClosePopup();
    a->ClosePopup();
    EXPECT_EQ(pm->lastPanel, 3);
    // Goes to the manager directly. The stack is empty, yet counting goes on from 3 to 4 and the
    // queue is not the one A had at first.
    pm->AddPopup(a);
    EXPECT_EQ(Queues(a), (std::vector<int>{3103}));
    EXPECT_EQ(pm->lastPanel, 4);
    pm->ClearAll();
    EXPECT_EQ(pm->lastPanel, 0);
}

TEST_F(PopupStack, TheNewestPopupTakesTheTapWhereTwoOverlap) {
    auto* a = MakePopup<PanelBase>("A");
    auto* b = MakePopup<PanelBase>("B");
    StepFrames(1);
    a->EnablePopup();
    b->EnablePopup();
    Tap({300, 200});  // both close buttons are there; B's is on top
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // The same point now reaches A, because B is hidden and no longer takes taps.
    Tap({300, 200});
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(PopupStack, APopupPlacedActiveHidesAtSceneStartAndItsCloseButtonClosesIt) {
    auto* p = MakePopup<PanelBase>("Popup");
    EXPECT_TRUE(p->gameObject()->activeSelf());
    StepFrames(1);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_TRUE(p->startCheck);
    // MakePopup placed it at {50, 50}, so zero proves that the set-up centred it.
    EXPECT_EQ(p->transform()->localPosition, Vector3::zero());

    p->EnablePopup();
    StepFrames(1);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_EQ(p->closeButton->onClick.size(), 1u);  // set up once, bound once
    Tap({300, 200});
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_TRUE(PopupManager::Instance()->AllPopupClose());
}

TEST_F(PopupStack, APopupPlacedHiddenStillFindsItsPanelsAndCloseButton) {
    auto* p = MakePopup<PanelBase>("Hidden", 2);
    // Hidden before its first frame. The two queues and the working close button show that opening
    // is enough to get it set up.
    p->gameObject()->SetActive(false);
    StepFrames(1);
    p->EnablePopup();
    EXPECT_EQ(Queues(p), (std::vector<int>{3110, 3140}));
    Tap({300, 200});
    EXPECT_FALSE(p->gameObject()->activeSelf());
}

TEST_F(PopupStack, AllPopupCloseOnAnEmptyAndAOnePopupStack) {
    auto* p = MakePopup<PanelBase>("P");
    StepFrames(1);
    PopupManager* pm = PopupManager::Instance();
    // The result tells whether the stack was already empty: true here, and false below, where a
    // popup had to be closed first.
    EXPECT_TRUE(pm->AllPopupClose());
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(pm->lastPanel, 0);

    p->EnablePopup();
    EXPECT_FALSE(pm->AllPopupClose());
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_TRUE(pm->panels.empty());
}

TEST_F(PopupStack, ClearPopupClosesEveryOpenPopup) {
    // A settings popup sits between two plain ones, so closing must get past a type that handles
    // background taps differently.
    std::vector<PanelBase*> open{MakePopup<PanelBase>("A"), MakePopup<SettingPopup>("B"), MakePopup<PanelBase>("C")};
    StepFrames(1);
    for (PanelBase* p : open) p->EnablePopup();
    PopupManager::Instance()->ClearPopup();
    for (PanelBase* p : open) EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_TRUE(PopupManager::Instance()->panels.empty());
}

TEST_F(PopupStack, ClosingAPopupNotOnTheStackStillStopsEffectsAndHidesIt) {
    // At 2 s the clip is far from over when the popup closes, so silence afterwards comes from the
    // close and not from the end of the sound.
    WriteSound("Sound/Coin", 2.0f);
    auto* p = MakePopup<PanelBase>("P");
    StepFrames(1);
    p->gameObject()->SetActive(true);  // shown by hand, never opened
    SoundManager* sm = SoundManager::Instance();
    sm->PlayEffectSound(EFFECT_SOUND_TYPE::COIN, 1.0f);
    // Without this the later check for silence would also pass if the sound had never started.
    ASSERT_TRUE(sm->EffectSource->isPlaying());
    p->ClosePopup();
    EXPECT_FALSE(sm->EffectSource->isPlaying());
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_TRUE(PopupManager::Instance()->panels.empty());
}

TEST_F(PopupStack, BackgroundTapsCloseTheBasePopupButNotTheSettings) {
    struct Case {
        const char* what;
        bool setting;
        bool closes;
    };
    for (const Case& c :
         {Case{"base (cookie reward, skin progress, review)", false, true}, Case{"settings", true, false}}) {
        SCOPED_TRACE(c.what);
        // Gives each case an empty stack and a fresh UI root, so nothing of the first case can
        // take the second one's tap.
        Restart();
        PanelBase* p = c.setting ? static_cast<PanelBase*>(MakePopup<SettingPopup>("P")) : MakePopup<PanelBase>("P");
        StepFrames(1);
        p->EnablePopup();
        // The close button is 80 units wide around {300, 200}, so this tap can reach only the
        // background.
        Tap({-500, -300});  // beside the content, on the background
        EXPECT_EQ(p->gameObject()->activeSelf(), !c.closes);
        // The back action closes either.
        PressKey(KeyCode::Escape);
        EXPECT_FALSE(p->gameObject()->activeSelf());
    }
}

TEST_F(PopupStack, TheBackKeyClosesTheTopmostAndOnAnEmptyStackRunsTheSceneAction) {
    auto* a = MakePopup<PanelBase>("A");
    auto* b = MakePopup<PanelBase>("B");
    StepFrames(1);
    a->EnablePopup();
    b->EnablePopup();
    int emptyBacks = 0;
    PopupManager::SetEmptyBackAction([&] { ++emptyBacks; });
    PressKey(KeyCode::Back);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // A key that closes a popup is used up by it: the first two presses leave the scene action
    // alone, and only the third, on an empty stack, runs it.
    EXPECT_EQ(emptyBacks, 0);
    PressKey(KeyCode::Escape);
    EXPECT_EQ(emptyBacks, 1);
}

TEST_F(PopupStack, APopupDestroyedWhileOpenLeavesTheStack) {
    auto* a = MakePopup<PanelBase>("A");
    auto* b = MakePopup<PanelBase>("B");
    StepFrames(1);
    a->EnablePopup();
    b->EnablePopup();
    // Destroyed without being closed, so the stack has to drop it by itself. The frame afterwards
    // lets the destruction take effect.
    GameObject::Destroy(b->gameObject());
    StepFrames(1);
    PopupManager* pm = PopupManager::Instance();
    EXPECT_EQ(pm->OpenPopupNames(), (std::vector<std::string>{"PanelBase"}));
    pm->EscapeAction();  // reaches A, not the destroyed B
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(PopupStack, TheSnapshotListsOpenPopupsTopFirst) {
    // A is opened first and must be listed last. The two types differ, so a wrong order would show
    // in the text.
    auto* a = MakePopup<SettingPopup>("A");
    auto* b = MakePopup<ReviewLikePopup>("B");
    StepFrames(1);
    a->EnablePopup();
    b->EnablePopup();
    std::string snap = StateSnapshot::Build();
    EXPECT_NE(snap.find("\"popups\": [\"ReviewLikePopup\", \"SettingPopup\"]"), std::string::npos) << snap;
}

}  // namespace
