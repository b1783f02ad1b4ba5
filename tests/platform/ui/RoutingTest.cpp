// Pointer routing: which collider gets the press, how drags cancel clicks, what is excluded.
#include "UITestSupport.h"

using namespace eng;
using ui_test::UIFixture;

namespace {

class Routing : public UIFixture {};

TEST_F(Routing, OverlappingWidgetsGoToTheHigherQueueThenPanelDepthThenWidgetDepth) {
    struct Case {
        const char* what;
        int queueA, panelDepthA, depthA;
        int queueB, panelDepthB, depthB;
        const char* winner;
    };
    const Case cases[] = {
        {"higher queue beats a deeper panel and widget", 3120, 0, 0, 3110, 9, 50, "A"},
        {"same queue: panel depth", 3110, 1, 0, 3110, 2, 0, "B"},
        {"same panel order: widget depth", 3000, 0, 7, 3000, 0, 3, "A"},
        {"automatic panels stay below popup queues", 0, 40, 40, 3110, 0, 0, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime::Reset();
        events.clear();
        root = UIRoot::Ensure();
        UIPanel* a = MakePanel("PA", c.queueA, c.panelDepthA);
        UIPanel* b = MakePanel("PB", c.queueB, c.panelDepthB);
        MakeButton("A", a->transform(), {0, 0}, 100, 100, c.depthA);
        MakeButton("B", b->transform(), {20, 0}, 100, 100, c.depthB);
        Tap({10, 0});
        std::string w = c.winner;
        EXPECT_EQ(events, (std::vector<std::string>{w + ":press", w + ":release", w + ":click"}));
    }
}

TEST_F(Routing, APressThatBecomesADragGetsNoClickButAlwaysItsRelease) {
    UIPanel* p = MakePanel("P", 0);
    MakeButton("Knob", p->transform(), {0, 0}, 200, 200);
    Press({0, 0});
    MoveTo({3, 0});  // within the threshold: still a tap
    EXPECT_EQ(events, (std::vector<std::string>{"Knob:press"}));
    MoveTo({60, 0});
    MoveTo({70, 10});
    Release({300, 300});  // released outside the knob
    EXPECT_EQ(events, (std::vector<std::string>{"Knob:press", "Knob:dragstart", "Knob:drag", "Knob:drag", "Knob:drag",
                                                "Knob:release", "Knob:dragend"}));
    EXPECT_FALSE(UICamera::isDragging());
}

TEST_F(Routing, SmallMovesStillClickAndAReleaseElsewhereDoesNot) {
    UIPanel* p = MakePanel("P", 0);
    MakeButton("Btn", p->transform(), {0, 0});
    Press({0, 0});
    MoveTo({2, 2});
    Release({2, 2});
    EXPECT_EQ(events.back(), "Btn:click");
    events.clear();
    Press({0, 0});
    Release({0, 200});  // a jump off the button in one frame is a drag
    EXPECT_EQ(std::count(events.begin(), events.end(), "Btn:click"), 0);
}

TEST_F(Routing, DisabledOrInactiveCollidersReceiveNothingAndTheOneBelowIsHit) {
    UIPanel* low = MakePanel("Low", 3000);
    UIPanel* high = MakePanel("High", 3200);
    MakeButton("Below", low->transform(), {0, 0});
    GameObject* top = MakeButton("Top", high->transform(), {0, 0});

    top->GetComponent<UICollider>()->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"Below:press", "Below:release", "Below:click"}));

    events.clear();
    top->GetComponent<UICollider>()->SetEnabled(true);
    top->SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(events.back(), "Below:click");

    events.clear();
    top->SetActive(true);
    Tap({0, 0});
    EXPECT_EQ(events.back(), "Top:click");
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.rfind("Below", 0) == 0; }), 0);
}

TEST_F(Routing, AColliderDisabledDuringThePressStillGetsTheReleaseButNoClick) {
    UIPanel* p = MakePanel("P", 0);
    GameObject* box = MakeButton("Box", p->transform(), {0, 0});
    Press({0, 0});
    box->GetComponent<UICollider>()->SetEnabled(false);
    Release({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"Box:press", "Box:release"}));
}

TEST_F(Routing, ClippedPanelsOnlyTakeThePointerInsideTheirWindow) {
    UIPanel* view = MakePanel("View", 3000);
    view->clipping = UIClipping::SoftClip;
    view->clipSize = {200, 200};
    MakeButton("Inside", view->transform(), {0, 0});
    MakeButton("Outside", view->transform(), {0, 300});
    Tap({0, 300});
    EXPECT_TRUE(events.empty());
    Tap({0, 0});
    EXPECT_EQ(events.back(), "Inside:click");
}

TEST_F(Routing, SimulateClickTapsTheObjectAndRefusesWhatCannotBeTapped) {
    UIPanel* p = MakePanel("P", 0);
    GameObject* b = MakeButton("Btn", p->transform(), {400, 200});
    std::string why;
    EXPECT_TRUE(UICamera::SimulateClick(b, &why));
    EXPECT_EQ(events, (std::vector<std::string>{"Btn:press", "Btn:release", "Btn:click"}));

    b->GetComponent<UICollider>()->SetEnabled(false);
    EXPECT_FALSE(UICamera::SimulateClick(b, &why));
    EXPECT_NE(why.find("disabled"), std::string::npos);
    b->SetActive(false);
    EXPECT_FALSE(UICamera::SimulateClick(b, &why));
    EXPECT_NE(why.find("not active"), std::string::npos);
    GameObject* bare = UIRoot::CreateChild("Bare");
    EXPECT_FALSE(UICamera::SimulateClick(bare, &why));
}

TEST_F(Routing, FindClickablePrefersTheTopmostActiveObjectOfThatName) {
    UIPanel* low = MakePanel("Low", 3110);
    UIPanel* high = MakePanel("High", 3150);
    GameObject* a = MakeButton("CloseButton", low->transform(), {0, 0});
    GameObject* b = MakeButton("CloseButton", high->transform(), {0, 0});
    EXPECT_EQ(UICamera::FindClickable("CloseButton"), b);
    high->gameObject()->SetActive(false);
    EXPECT_EQ(UICamera::FindClickable("CloseButton"), a);
    EXPECT_EQ(UICamera::FindClickable("Nothing"), nullptr);
}

TEST_F(Routing, TouchesRouteLikeTheMouse) {
    UIPanel* p = MakePanel("P", 0);
    MakeButton("Btn", p->transform(), {0, 0});
    Input::BeginFrame();
    Input::FeedTouch(3, TouchPhase::Began, Screen({0, 0}));
    StepFrames(1);
    Input::BeginFrame();
    Input::FeedTouch(3, TouchPhase::Ended, Screen({0, 0}));
    StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Btn:press", "Btn:release", "Btn:click"}));
}

}  // namespace
