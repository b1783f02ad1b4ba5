#pragma once
// The two reward popups built as the play scene builds them, on small skin tables and the real
// preference store, driven by clicks on their objects' names; the services as a scene has them,
// with both video networks loaded (the popups' video buttons are on).
#include <algorithm>
#include <string>

#include "platform/ads/AdConfig.h"
#include "platform/ads/VideoAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "progression/ProgressionFixture.h"
#include "services/GameServices.h"
#include "shell/PopupManager.h"

class RewardFixture : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        eng::UIRoot::Ensure();
        StartServices();
    }
    /// The services with both networks available; the first has loaded when this returns.
    void StartServices() {
        eng::AdConfig ads;
        ads.main = {eng::AdBehaviour::Available, 0, 5};
        ads.sub = {eng::AdBehaviour::Available, 0, 5};
        GameServices::CreateForTests(ads);
        StepFrames(2);
    }
    void TearDown() override {
        eng::VideoAdNetwork::ShutdownAll();
        ProgressionFixture::TearDown();
    }

    /// Builds with `build` as one scene unit and runs the first frame (set-up hides it).
    template <class Fn>
    auto Build(Fn build) {
        eng::Runtime::BeginConstruction();
        auto* popup = build();
        eng::Runtime::EndConstruction();
        StepFrames(1);
        return popup;
    }
    /// Clicks the active object `name` as a tap would; false when there is none.
    bool Click(const std::string& name) {
        eng::GameObject* go = eng::UICamera::FindClickable(name);
        if (!go || !eng::UICamera::SimulateClick(go)) return false;
        StepFrames(1);
        return true;
    }
    bool Clickable(const std::string& name) const { return eng::UICamera::FindClickable(name) != nullptr; }
    /// Runs `seconds` of game time in 1/60 s frames.
    void Run(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};
