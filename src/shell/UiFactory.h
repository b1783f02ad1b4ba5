#pragma once
// Small builders for the interface objects every screen is made of: sprites at their baked
// size or a given size (nine-sliced when the sprite has a border), labels, and the candy pill
// and round buttons with an icon and a caption. Positions and sizes are reference pixels.
#include <string>

#include "platform/core/Math.h"

namespace eng {
class GameObject;
class Transform;
class TweenScale;
class UIButton;
class UIEventListener;
class UILabel;
class UISprite;
}  // namespace eng

class UiFactory {
public:
    /// Interface text colour of the art direction.
    static eng::Color Ink();

    /// A sprite from the atlases; `w`, `h` of 0 keep its baked size.
    static eng::UISprite* Sprite(const std::string& name, eng::Transform* parent, const std::string& sprite,
                                 eng::Vector3 pos, int depth, int w = 0, int h = 0);
    /// A one-line label `width` wide.
    static eng::UILabel* Label(const std::string& name, eng::Transform* parent, const std::string& text,
                               eng::Vector3 pos, int size, eng::Color color, int depth, int width = 400);
    /// A white caption with a soft dark copy under it, so it reads on any candy colour.
    static eng::UILabel* Caption(const std::string& name, eng::Transform* parent, const std::string& text,
                                 eng::Vector3 pos, int size, int depth, int width = 400);
    /// Changes a caption's text and its shadow's.
    static void SetCaption(eng::UILabel* caption, const std::string& text);
    /// Gives `s` a pointer area of its rectangle and a button.
    static eng::UIButton* MakeButton(eng::UISprite* s);
    /// Gives `s` a pointer area of its rectangle and a click listener.
    static eng::UIEventListener* MakeListener(eng::UISprite* s);
    /// A fat pill button: `pill` sprite sized w x h, an optional icon left of the caption.
    static eng::UIButton* Pill(const std::string& name, eng::Transform* parent, const std::string& pill,
                               eng::Vector3 pos, int w, int h, const std::string& icon,
                               const std::string& caption, int depth);
    /// The popup's opening pop (0.85 to 1 in 0.15 s), left disabled until the popup opens.
    static eng::TweenScale* PopTween(eng::GameObject* popup);
    /// Replays the opening pop of a popup that has one.
    static void PlayPop(eng::TweenScale* pop);
    /// A round button `size` across with a white icon.
    static eng::UIButton* Round(const std::string& name, eng::Transform* parent, const std::string& sprite,
                                const std::string& icon, eng::Vector3 pos, int size, int depth);
};
