#pragma once
// A widget that draws an atlas sprite by name: whole (Simple), nine-sliced by the sprite's
// border (Sliced), or partly (Filled) by fillAmount horizontally, vertically or radially.
#include <string>

#include "platform/ui/UIWidget.h"

namespace eng {

struct SpriteInfo;

enum class UISpriteType { Simple, Sliced, Filled };
enum class UIFillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class UISprite : public UIWidget {
public:
    /// The atlas the sprite comes from, for the record; sprite names are unique across atlases.
    std::string atlas;
    std::string spriteName;
    UISpriteType type = UISpriteType::Simple;
    UIFillDirection fillDirection = UIFillDirection::Radial360;
    /// 0..1, the part drawn in Filled mode.
    float fillAmount = 1;
    /// Fills from the other side (right, top, or counter-clockwise).
    bool invert = false;

    /// The sprite drawn; null (logged once per name) when no atlas has it.
    const SpriteInfo* GetAtlasSprite() const;
    /// Width and height become the sprite's size in reference pixels.
    void MakePixelPerfect() override;

protected:
    void OnFill(RenderContext& ctx) override;

private:
    void FillSimple(RenderContext& ctx, const SpriteInfo* s, const Rect& r, const Rect& uv);
    void FillSliced(RenderContext& ctx, const SpriteInfo* s, const Rect& r, const Rect& uv);
    void FillLinear(RenderContext& ctx, const SpriteInfo* s, const Rect& r, const Rect& uv);
    void FillRadial(RenderContext& ctx, const SpriteInfo* s, const Rect& r, const Rect& uv);
    mutable const SpriteInfo* cached_ = nullptr;
    mutable std::string cachedName_;
};

}  // namespace eng
