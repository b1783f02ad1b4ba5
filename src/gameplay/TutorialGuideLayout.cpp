/*
 * Builds the tutorial guide's object tree under the interface panel and fills in the pointers
 * TutorialGuide animates. EndPos, StartPos and Target are siblings, so the guide can copy local
 * positions between them without conversion. The ghost knob and hand hang under Target and follow
 * its moves, while the goal marker hangs under the root and stays clear of the sweep.
 */
#include "gameplay/TutorialGuideLayout.h"

#include "gameplay/AimRules.h"
#include "gameplay/ControllItem.h"
#include "gameplay/TutorialGuide.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/UiFactory.h"

using eng::Vector3;

namespace {
// Above the head-up display's widgets (its panel has depth 0).
constexpr int kGuidePanelDepth = 5;
constexpr float kMarkerBobSeconds = 0.8f;
constexpr float kMarkerBob = 18;

// The control's pivot in the HUD's space on a bottom cannon (the first level's side).
Vector3 PivotOnFirstLevel(const ControllItem* controller) {
    // SideOf fills in the offset for a bottom cannon, which is added to the control's own position
    // and its StartCenter. Without a controller only that offset remains.
    AimRules::Side side{};
    AimRules::SideOf(CANNON_DIRECTION::BOTTOM, &side);
    const Vector3 at = controller ? controller->transform()->localPosition : Vector3{};
    const Vector3 centre = controller ? controller->StartCenter : Vector3{};
    return at + centre + side.defalutPos;
}

eng::Transform* Point(const char* name, eng::Transform* parent, Vector3 pos) {
    eng::GameObject* go = eng::UIRoot::CreateChild(name, parent);
    go->transform()->localPosition = pos;
    return go->transform();
}

eng::GameObject* GoalMarker(eng::Transform* parent) {
    eng::GameObject* marker = eng::UIRoot::CreateChild("GoalGuide", parent);
    // The picture bobs inside the marker, so the marker keeps the place it is given.
    eng::UISprite* arrow = UiFactory::Sprite("Arrow", marker->transform(), "ingame_goal_guide", {}, 4);
    auto* bob = arrow->gameObject()->AddComponent<eng::Animation>();
    // The first and last keys are equal, so the loop restarts without a jump: up 18 by 0.4 seconds
    // and back down by 0.8.
    bob->AddClip(eng::AnimationClip::Builder("Bob")
                     .Smooth()
                     .Position(0, {0, 0, 0})
                     .Position(kMarkerBobSeconds * 0.5f, {0, kMarkerBob, 0})
                     .Position(kMarkerBobSeconds, {0, 0, 0})
                     .Wrap(eng::WrapMode::Loop)
                     .Build());
    bob->playAutomatically = true;
    return marker;
}
}  // namespace

TutorialGuide* TutorialGuideLayout::Build(eng::Transform* hud, const ControllItem* controller) {
    eng::GameObject* root = eng::UIRoot::CreateChild("TutorialGuide", hud);
    root->AddComponent<eng::UIPanel>()->depth = kGuidePanelDepth;
    auto* guide = root->AddComponent<TutorialGuide>();
    eng::Transform* t = root->transform();

    // The pivot is worked out in the space of hud but used under root, so the two match only while
    // root sits unmoved and unscaled at the origin of hud.
    const Vector3 pivot = PivotOnFirstLevel(controller);
    guide->endPos = Point("EndPos", t, pivot);
    // The knob rests straight above the pivot, where the sweep's first aim (90 degrees) is.
    guide->startPos = Point("StartPos", t, pivot + Vector3{0, TutorialGuide::kArcRadius, 0});
    // Target starts on StartPos, the same place FirstGuide returns it to before each pass.
    guide->target = Point("Target", t, guide->startPos->localPosition);
    guide->ghostKnob = UiFactory::Sprite("GhostKnob", guide->target, "ingame_control_knob", {}, 1, 92, 92);
    guide->ghostKnob->SetAlpha(0);
    // The offset equals the first pose of the press in Guide1st, so the hand doesn't jump when
    // that starts. Hand and knob begin at alpha 0 and appear through PoseHand.
    guide->HandSpr = UiFactory::Sprite("Hand", guide->target, "ingame_tutorial_hand", {110, -60, 0}, 3);
    guide->HandSpr->SetAlpha(0);
    guide->goalGuide = GoalMarker(t);
    return guide;
}
