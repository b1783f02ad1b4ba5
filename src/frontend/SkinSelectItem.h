#pragma once
// One card of the skin shop's grid: the skin's picture (a small cannon for cannon skins), a
// cover over a locked skin that says where such skins come from, and a frame that marks the
// equipped one. A tap on an owned skin
// tells the shop the skin's index.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "progression/SkinData.h"

namespace eng {
class UISprite;
class UILabel;
class UIEventListener;
class MeshRenderer;
}  // namespace eng
class CannonItem;

/// A callback with one int: taps on level and skin items.
using IntDelegate = std::function<void(int)>;

class SkinSelectItem : public eng::Component {
public:
    static constexpr const char* kEquippedFrame = "total_btn_02";
    static constexpr const char* kFrame = "total_btn_00";

    // --- set in the template ---
    eng::Ref<eng::UISprite> CoverSpr;
    /// On the cover: how a locked skin of this category is won.
    eng::Ref<eng::UILabel> lockHint;
    eng::Ref<eng::UISprite> itemSpr;
    eng::Ref<eng::UISprite> bgSpr;
    /// The skin-list entry shown; points into the saved list, so grants show at once.
    SkinData* data = nullptr;
    eng::Ref<eng::UIEventListener> clickListener;
    eng::Ref<CannonItem> cannon;
    eng::Ref<eng::MeshRenderer> bg;
    IntDelegate clickDelegate;

    /// Shows entry `value` (an entry of GlobalManager's SkinList).
    void SetItemInfo(SkinData* value);
    /// Frames the card when its skin is the equipped one.
    void RefreshItem();
    /// Uncovers a skin that was just won.
    void OpenCover();
    /// The tap: an owned skin is passed to the click callback; a locked one does nothing.
    void SelectItem();
    void SetIntDel(IntDelegate del) { clickDelegate = std::move(del); }

    /// True when this card shows the equipped skin of its category.
    bool IsEquipped() const;
    /// The card's picture for entry `skin` ("" for cannons, which show a cannon instead).
    static std::string SpriteName(const SkinData& skin);
    /// Where locked skins of `category` come from, in the device's language ("" for none).
    static std::string LockHint(int category);

    void Start() override;

private:
    void ShowCannon(bool on);
    void FitPicture();
    int pictureBox_ = 0;
};
