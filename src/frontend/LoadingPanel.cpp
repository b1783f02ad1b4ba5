/*
 * Builds the waiting overlay in code and registers it under the name that LoadingPopup
 * instantiates. LoadingPopup::Awake calls Register, makes its copy, writes the message into the
 * first label it finds and hides the overlay until a wait begins. A second label placed before
 * "Message" could therefore receive the text instead.
 */
#include "frontend/LoadingPanel.h"

#include "frontend/LoadingPopup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/UiFactory.h"

namespace {
constexpr int kCardW = 460, kCardH = 210;
constexpr float kTurnSeconds = 1.2f;
}  // namespace

eng::GameObject* LoadingPanel::Build(eng::Transform* parent) {
    eng::GameObject* root = eng::UIRoot::CreateChild(LoadingPopup::kPanelResource, parent);
    auto* panel = root->AddComponent<eng::UIPanel>();
    panel->renderQueue = eng::UIRenderQueue::Explicit;
    panel->startingRenderQueue = kRenderQueue;
    eng::Transform* t = root->transform();

    // At 4000 by 4000 the dimmer reaches far beyond the 1280 x 720 reference view, so wider
    // screens are covered too.
    eng::UISprite* dim = UiFactory::Sprite("Dimmer", t, "ui_white", {}, 0, 4000, 4000);
    dim->color = {0.1f, 0.05f, 0.2f, 0.5f};
    dim->gameObject()->AddComponent<eng::UICollider>();  // nothing below takes a tap meanwhile

    UiFactory::Sprite("Card", t, "ui_panel_white", {}, 1, kCardW, kCardH);
    eng::UISprite* spinner = UiFactory::Sprite("Spinner", t, "loading_spinner", {0, 30, 0}, 2, 96, 96);
    auto* turn = spinner->gameObject()->AddComponent<eng::Animation>();
    turn->useUnscaledTime = true;  // it keeps turning while the game is paused
    // The keys fall at 0, 0.4, 0.8 and 1.2 seconds, 120 degrees apart. The last one, -360, is the
    // same pose as the first, so the loop restarts without a visible jump.
    turn->AddClip(eng::AnimationClip::Builder("Turn")
                      .Rotation(0, {0, 0, 0})
                      .Rotation(kTurnSeconds / 3, {0, 0, -120})
                      .Rotation(kTurnSeconds * 2 / 3, {0, 0, -240})
                      .Rotation(kTurnSeconds, {0, 0, -360})
                      .Wrap(eng::WrapMode::Loop)
                      .Build());
    turn->playAutomatically = true;
    // Left empty because LoadingPopup fills in the text.
    UiFactory::Label("Message", t, "", {0, -52, 0}, 30, UiFactory::Ink(), 3, kCardW - 40);
    return root;
}

void LoadingPanel::Register() {
    if (!eng::Templates::Has(LoadingPopup::kPanelResource))
        eng::Templates::Register(LoadingPopup::kPanelResource, &LoadingPanel::Build);
}
