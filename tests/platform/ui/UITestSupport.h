#pragma once
// A fresh interface root per test, pointer helpers in reference pixels (the 1280x720 screen
// maps one pixel to one reference pixel, origin at the centre), and a recording handler.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventHandler.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "support/EngineFixture.h"

namespace ui_test {

/// Writes every event it gets as a word ("press", "release", "click", "dragstart", ...).
class Recorder : public eng::Component, public eng::UIEventHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Add(const std::string& e) {
        if (log) log->push_back(tag.empty() ? e : tag + ":" + e);
    }
    void OnPress(bool p) override { Add(p ? "press" : "release"); }
    void OnClick() override { Add("click"); }
    void OnDragStart() override { Add("dragstart"); }
    void OnDrag(eng::Vector2) override { Add("drag"); }
    void OnDragEnd() override { Add("dragend"); }
    void OnDrop(eng::GameObject* g) override { Add("drop:" + (g ? g->name : std::string("null"))); }
};

class UIFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = eng::UIRoot::Ensure();
    }
    void TearDown() override { EngineFixture::TearDown(); }

    static eng::Vector2 Screen(eng::Vector2 ref) { return {640 + ref.x, 360 + ref.y}; }

    /// A panel object under the root.
    eng::UIPanel* MakePanel(const std::string& name, int queue, int depth = 0, eng::Transform* parent = nullptr) {
        eng::GameObject* go = eng::UIRoot::CreateChild(name, parent);
        auto* p = go->AddComponent<eng::UIPanel>();
        if (queue > 0) {
            p->renderQueue = eng::UIRenderQueue::StartAt;
            p->startingRenderQueue = queue;
        }
        p->depth = depth;
        return p;
    }

    /// A clickable sprite of `w` x `h` at `pos` that records its events into `events`.
    eng::GameObject* MakeButton(const std::string& name, eng::Transform* parent, eng::Vector2 pos, int w = 100,
                                int h = 100, int depth = 0) {
        eng::GameObject* go = eng::UIRoot::CreateChild(name, parent);
        go->transform()->localPosition = {pos.x, pos.y, 0};
        auto* s = go->AddComponent<eng::UISprite>();
        s->SetDimensions(w, h);
        s->depth = depth;
        go->AddComponent<eng::UICollider>();
        auto* r = go->AddComponent<Recorder>();
        r->log = &events;
        r->tag = name;
        return go;
    }

    void Press(eng::Vector2 ref) {
        eng::Input::BeginFrame();
        eng::Input::FeedPointer(0, true, Screen(ref));
        StepFrames(1);
    }
    void MoveTo(eng::Vector2 ref) {
        eng::Input::BeginFrame();
        eng::Input::FeedPointerMove(Screen(ref));
        StepFrames(1);
    }
    void Release(eng::Vector2 ref) {
        eng::Input::BeginFrame();
        eng::Input::FeedPointer(0, false, Screen(ref));
        StepFrames(1);
    }
    void Tap(eng::Vector2 ref) {
        Press(ref);
        Release(ref);
    }

    eng::UIRoot* root = nullptr;
    std::vector<std::string> events;
};

}  // namespace ui_test
