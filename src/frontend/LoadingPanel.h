#pragma once
// The "LoadingPanel" template: a dimmer that takes every tap, a small card with a turning
// candy spinner and the message label. Drawn in its own render queue above every popup.

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class LoadingPanel {
public:
    /// Above the popup stack's queues (3100 and up).
    static constexpr int kRenderQueue = 5000;

    /// Registers the template under LoadingPopup::kPanelResource (idempotent).
    static void Register();
    static eng::GameObject* Build(eng::Transform* parent);
};
