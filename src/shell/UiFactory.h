#pragma once
// The builders every scene and popup is made of: sprites at their baked size or a given size
// (nine-sliced when the sprite has a border), pictures, labels, world quads, the candy pill and
// round buttons with an icon and a caption, and the start of a tween. Interface positions and
// sizes are reference pixels; a quad's are world units. Popup windows add PopupWidgets on top.
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace eng {
class GameObject;
class Material;
class MeshRenderer;
class Transform;
class TweenScale;
class UIButton;
class UIEventListener;
class UILabel;
class UISprite;
class UITweener;
}  // namespace eng

class UiFactory {
public:
    /// Interface text colour of the art direction.
    static eng::Color Ink();

    /// A sprite from the atlases; `w`, `h` of 0 keep its baked size.
    static eng::UISprite* Sprite(const std::string& name, eng::Transform* parent, const std::string& sprite,
                                 eng::Vector3 pos, int depth, int w = 0, int h = 0);
    /// A sprite stretched whole to `w` x `h` (never nine-sliced): pictures, icons, tokens.
    static eng::UISprite* Picture(const std::string& name, eng::Transform* parent, const std::string& sprite,
                                  eng::Vector3 pos, int depth, int w, int h);
    /// A one-line label `width` wide, its font shrunk when the text does not fit.
    static eng::UILabel* Label(const std::string& name, eng::Transform* parent, const std::string& text,
                               eng::Vector3 pos, int size, eng::Color color, int depth, int width = 400);
    /// A label `width` x `height` that wraps its text and shows what fits (the size is kept).
    static eng::UILabel* TextBox(const std::string& name, eng::Transform* parent, const std::string& text,
                                 eng::Vector3 pos, int size, eng::Color color, int depth, int width, int height);
    /// A white caption with a soft dark copy under it, so it reads on any candy colour.
    static eng::UILabel* Caption(const std::string& name, eng::Transform* parent, const std::string& text,
                                 eng::Vector3 pos, int size, int depth, int width = 400);
    /// Changes a caption's text and its shadow's.
    static void SetCaption(eng::UILabel* caption, const std::string& text);
    /// How much taller a text `height` high is drawn at the player's text size: for a layout
    /// that moves a neighbour out of a growing text's way. Read when a scene is built (the
    /// size can only change in the title's settings popup).
    static float TextGrowth(float height);
    /// Gives `s` a pointer area of its rectangle and a button.
    static eng::UIButton* MakeButton(eng::UISprite* s);
    /// Gives `s` a pointer area of its rectangle and a click listener.
    static eng::UIEventListener* MakeListener(eng::UISprite* s);
    /// A fat pill button: `pill` sprite sized w x h, an optional icon left of the caption.
    static eng::UIButton* Pill(const std::string& name, eng::Transform* parent, const std::string& pill,
                               eng::Vector3 pos, int w, int h, const std::string& icon, const std::string& caption,
                               int depth);
    /// The popup's opening pop (0.85 to 1 in 0.15 s), left disabled until the popup opens.
    static eng::TweenScale* PopTween(eng::GameObject* popup);
    /// Plays `tween` again from its beginning (null: nothing): every replayed pop and reveal.
    /// A popup's pop (PopTween) becomes a fade at full size while the player reduces motion.
    static void Replay(eng::UITweener* tween);
    /// A round face `size` across (the art's height: size + 4) with a white icon, not yet tappable:
    /// give it MakeButton or MakeListener.
    static eng::UISprite* RoundFace(const std::string& name, eng::Transform* parent, const std::string& sprite,
                                    const std::string& icon, eng::Vector3 pos, int size, int depth);
    /// A round button: RoundFace with a button.
    static eng::UIButton* Round(const std::string& name, eng::Transform* parent, const std::string& sprite,
                                const std::string& icon, eng::Vector3 pos, int size, int depth);

private:
    static void FadeIn(eng::TweenScale* pop);

public:
    /// A world quad `size` in world units drawing `material` on a sorting layer.
    static eng::MeshRenderer* Quad(const std::string& name, eng::Transform* parent, eng::Vector3 pos, eng::Vector2 size,
                                   std::shared_ptr<eng::Material> material, int sortingLayer, int order = 0);
    /// A new material drawing one atlas sprite, tinted `color`.
    static std::shared_ptr<eng::Material> SpriteMaterial(const std::string& sprite,
                                                         eng::Color color = eng::Color::white());
};
