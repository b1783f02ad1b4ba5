#pragma once
// Building blocks of the popup windows as the scenes lay them out: sprites, labels, the dimmed
// background, the framed window with its title ribbon, pill and round buttons with an icon,
// and the small pop-in tween. Positions are reference pixels of the 1280 x 720 view.
#include <string>

#include "platform/core/Math.h"

namespace eng {
class GameObject;
class Transform;
class TweenScale;
class UIEventListener;
class UILabel;
class UISprite;
}  // namespace eng

class PanelBase;

class PopupWidgets {
public:
    /// Text colour of the windows.
    static eng::Color Ink();

    /// A sprite; with `w` > 0 it is nine-sliced to w x h, otherwise drawn at its pixel size.
    static eng::UISprite* Sprite(const std::string& name, eng::Transform* parent, const std::string& sprite,
                                 eng::Vector3 pos, int depth, int w = 0, int h = 0);
    /// A centred label `width` reference pixels wide.
    static eng::UILabel* Label(const std::string& name, eng::Transform* parent, const std::string& text,
                               eng::Vector3 pos, int size, eng::Color color, int depth, int width = 400);
    /// Makes `s` tappable: a collider, a listener (returned) and a button for the pressed tint.
    static eng::UIEventListener* Clickable(eng::UISprite* s);
    /// The dimmed full-screen area behind the window ("Back"); it becomes `popup`'s backCollider.
    static eng::UISprite* Dimmer(eng::Transform* parent, PanelBase* popup);
    /// The window frame (depth 1) with its ribbon (3, 4); the ribbon's label is returned.
    static eng::UILabel* Window(eng::Transform* parent, const std::string& frame, int w, int h,
                                const std::string& title);
    /// A pill button `w` wide with an icon left of its caption; its listener.
    static eng::UIEventListener* Pill(const std::string& name, eng::Transform* parent, const std::string& face,
                                      const std::string& icon, const std::string& caption, eng::Vector3 pos,
                                      int w, int depth);
    /// A round button with an icon and a caption under it; its listener.
    static eng::UIEventListener* Round(const std::string& name, eng::Transform* parent, const std::string& face,
                                       const std::string& icon, const std::string& caption, eng::Vector3 pos,
                                       int depth);
    /// A short back-out pop of `root`'s scale, left disabled for the popup to play.
    static eng::TweenScale* PopTween(eng::GameObject* root);
};
