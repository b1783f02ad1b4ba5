#pragma once
// The parts of the popup windows on top of UiFactory's: the dimmed background, the framed
// window with its title ribbon, buttons that report to a click listener (the popups' fields)
// and a block of text on several lines. Positions are reference pixels of the 1280 x 720 view.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"

namespace eng {
class Transform;
class UIEventListener;
class UILabel;
class UISprite;
}  // namespace eng

class PanelBase;

class PopupWidgets {
public:
    /// The popup's root object `name` under `parent`: its own panel and the popup component P.
    template <class P>
    static P* Root(const std::string& name, eng::Transform* parent) {
        eng::GameObject* go = eng::UIRoot::CreateChild(name, parent);
        go->AddComponent<eng::UIPanel>();
        return go->AddComponent<P>();
    }
    /// The soft violet of the menu popups' dimmers (settings, quit, share).
    static eng::Color MenuDim() { return {0.1f, 0.05f, 0.2f, 0.55f}; }
    /// Makes `s` tappable: a collider, a button for the pressed tint and a listener (returned).
    static eng::UIEventListener* Clickable(eng::UISprite* s);
    /// The dimmed full-screen area behind the window ("Back"); it becomes `popup`'s backCollider.
    static eng::UISprite* Dimmer(eng::Transform* parent, PanelBase* popup);
    static eng::UISprite* Dimmer(eng::Transform* parent, PanelBase* popup, eng::Color tint);
    /// A tappable full-screen shade at depth 0 (a dimmer, the background of a reveal); its listener.
    static eng::UIEventListener* Shade(const std::string& name, eng::Transform* parent, eng::Color tint);
    /// The window frame (depth 1) with its ribbon (3 to 5); the ribbon's label is returned.
    static eng::UILabel* Window(eng::Transform* parent, const std::string& frame, int w, int h,
                                const std::string& title);
    /// A pill button `w` wide, its icon beside the caption; its listener.
    static eng::UIEventListener* Pill(const std::string& name, eng::Transform* parent, const std::string& face,
                                      const std::string& icon, const std::string& caption, eng::Vector3 pos, int w,
                                      int depth);
    /// A round button with an icon and, when given, a caption under it; its listener.
    static eng::UIEventListener* Round(const std::string& name, eng::Transform* parent, const std::string& face,
                                       const std::string& icon, const std::string& caption, eng::Vector3 pos,
                                       int depth);
    /// Centred text of up to `lines` lines in the window's ink.
    static eng::UILabel* Text(const std::string& name, eng::Transform* parent, const std::string& text,
                              eng::Vector3 pos, int size, int width, int lines, int depth);
};
