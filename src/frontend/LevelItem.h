#pragma once
// One level button, in the lobby's grid and as the title's quick-start button: its face shows
// whether the level is open, selected or cleared, a padlock marks a locked level, the level
// number is drawn with digit sprites and up to three stars show the best clear. A tap on an
// open or cleared button selects it and tells the owner the level index.
#include <array>
#include <functional>

#include "data/Enums.h"
#include "platform/core/Component.h"

namespace eng {
class UICollider;
class UIEventListener;
class UISprite;
}  // namespace eng

struct ClearData;
class TextToSprite;

/// A callback taking one int (taps on level and skin items).
using IntDelegate = std::function<void(int)>;

class LevelItem : public eng::Component {
public:
    static constexpr const char* kOpenFace = "stage_btn_stage0";
    static constexpr const char* kSelectedFace = "stage_btn_stage1";
    static constexpr const char* kClearFace = "stage_btn_stage2";

    // --- set in the template ---
    eng::Ref<eng::UISprite> LevelBg;
    eng::Ref<eng::UIEventListener> listener;
    eng::Ref<eng::UICollider> boxCollider;

    // --- run-time ---
    IntDelegate ClickDelegate;
    int Level = 0;
    StageState levelState = StageState::Lock;

    // --- set in the template ---
    eng::Ref<TextToSprite> stageTTS;
    eng::Ref<eng::UISprite> lockSprite;
    std::array<eng::UISprite*, 3> Stars{};

    /// Binds the tap.
    void Awake() override;
    /// Draws Level + 1 (the level must have been given before).
    void Start() override;
    /// Shows `data`: face and padlock by its state, the selected face when it is selected,
    /// the stars of its best shot count.
    void SetLevelInfo(const ClearData& data);
    /// Back to the open or cleared face; a locked button keeps its look.
    void ReleaseItem();
    /// The tap: ignored while locked; otherwise the selected face and the callback.
    void SelectItem();
    void SetClickDelegate(IntDelegate del);

    /// How many stars show for a best shot count.
    static int StarsFor(int shotCount);
    /// Stars enabled now (0 to 3).
    int ShownStars() const;
    /// The face sprite shown now.
    const std::string& FaceName() const;
    bool IsLockShown() const;

private:
    void SetLockShown(bool on);
    void SetFace(const char* sprite);
};
