#pragma once
// An icon and a caption centred as one group on a pill button. The group is placed again
// whenever the caption's text or its size changes (the player's text size applies at once, on
// screens already built), so the icon never runs into a grown caption.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {
class UILabel;
class UISprite;
}  // namespace eng

class IconCaption : public eng::Component {
public:
    static constexpr float kGap = 10;

    // --- set by the builder ---
    eng::Ref<eng::UISprite> icon;
    eng::Ref<eng::UILabel> label;
    float iconSize = 0;

    /// Places the icon left of the caption, the pair centred on the button.
    void Place();
    void Update() override;

private:
    std::string placedText_;
    int placedSize_ = -1;
};
