#pragma once
// The skin scene ("Skin"): five categories of skins, one at a time, as a paged grid of nine
// cards; owned skins are equipped by a tap, locked ones carry a cover. Beside the grid stands
// either the capsule machine (candy balls, bought with gold) or a stage that shows what is
// equipped. An advertisement adds 100 gold. The rules (prices, the draw, equipping) belong to
// GlobalManager; this is the screen around them.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Templates.h"

namespace eng {
class GameObject;
class UIButton;
class UISprite;
class UILabel;
class UIGrid;
class ParticleSystem;
class LineRenderer;
class TweenScale;
class MeshRenderer;
}  // namespace eng
class SkinSelectItem;
class CannonItem;
class GoalItem;
class GotchaMachineItem;
class TextToSprite;

class GlobalManager;

class SkinManager : public eng::Component {
public:
    static constexpr const char* kSceneName = "Skin";
    static constexpr int kPageSize = 9;
    static constexpr int kCategoryCount = 5;
    static constexpr float kEffectPeriod = 5.0f;
    static constexpr float kEffectTimerOnCategory = 2.0f;
    static constexpr float kDrawShowSeconds = 5.0f;
    static constexpr int kAdsGold = 100;

    // --- set in the scene ---
    eng::Ref<eng::UIButton> homeButton;
    eng::Ref<eng::UIButton> nextButton;
    eng::Ref<eng::UIButton> prevButton;
    eng::Ref<eng::UIButton> buyButton;
    eng::Ref<eng::UIButton> buyAdsButton;
    eng::Ref<eng::UISprite> CurrentCategory;
    int CategoryIndex = 0;
    int ItemIndex = 0;  // not used
    std::vector<SkinSelectItem*> CurrentCategoryItems;
    std::vector<SkinSelectItem*> AllCategoryItems;
    eng::Prefab skinItemPrefab;
    eng::Ref<eng::GameObject> parentObj;
    eng::Ref<eng::GameObject> hideObj;
    eng::Ref<eng::UIGrid> itemGrid;
    eng::Ref<eng::UISprite> currentItem;
    eng::Ref<eng::GameObject> GotchaObject;
    eng::Ref<eng::GameObject> CurrentObject;
    eng::Ref<CannonItem> cannon;
    eng::Ref<GoalItem> goal;
    eng::Ref<eng::ParticleSystem> goalEffect1;
    eng::Ref<eng::ParticleSystem> goalEffect2;
    eng::Ref<eng::ParticleSystem> ballEffect;
    eng::Ref<eng::LineRenderer> ballEffectLine;
    eng::Ref<eng::GameObject> ballEffectObj;
    eng::Ref<eng::GameObject> SkinPageArrows;
    eng::Ref<eng::UIButton> nextSkinButton;
    eng::Ref<eng::UIButton> prevSkinButton;
    eng::Ref<GotchaMachineItem> machine;
    int skinPage = 0;
    eng::Ref<eng::GameObject> currentGoldObj;  // not used
    eng::Ref<TextToSprite> currentGoldTtS;
    eng::Ref<eng::ParticleSystem> ballMesh;
    eng::Ref<eng::UISprite> bg;
    float effectTimer = 0;
    eng::Ref<eng::UILabel> goldValueLabel;

    // Telling the player why the buy button is off: a toast over it with a shake when the
    // gold is short, and a standing line when every candy ball is owned.
    eng::Ref<eng::GameObject> toastObj;
    eng::Ref<eng::UILabel> toastLabel;
    eng::Ref<eng::UILabel> soldOutLabel;
    /// Catches taps on the buy button while it is disabled.
    eng::Ref<eng::UIButton> buyBlockedCatcher;
    eng::Ref<eng::UILabel> pageLabel;
    /// The scene's backdrop, which shows the chosen background.
    eng::Ref<eng::MeshRenderer> sceneBackground;

    // --- click handlers ---
    void OnClickHome();
    void OnClickNext();
    void OnClickPrev();
    void BuyGoldSkin();
    void GetAdsGold();
    void OnClickNextSkin();
    void OnClickPrevSkin();

    void InitSkinItem();
    void SetItem(int itemNum);
    void SetSkinPage(int page);
    void SelectBG(int num);
    void CheckEnableButton();
    void SuccessAds();
    void FailAds();

    /// True while a draw's show keeps the buy buttons off.
    bool drawing() const { return drawing_; }
    /// The state snapshot's `skin` block.
    std::string StateJson() const;
    static void RegisterStateBlock();

    void Start() override;
    void Update() override;

private:
    void SetCategory(int category);
    void AllEffectEnd();
    void setCurrentBall();
    void SetBallMesh();
    eng::Sequence BuySkinEffect(int index, bool isNew);
    void ShowGold();
    void BindButtons();
    void OnClickBuyBlocked();
    void Toast(const std::string& text);
    eng::Sequence ToastSequence();
    eng::Sequence ShakeSequence();
    SkinSelectItem* FindItem(int category, int index) const;
    int CategoryItemCount() const;

    bool drawing_ = false;
    eng::Vector3 buyHome_;  // the buy button's place, which the shake returns to
    eng::SequenceHandle toast_, shake_;

private:
    /// The GlobalManager, looked up on first use and kept as a handle (null once it is gone).
    GlobalManager* Progress() const;
    mutable eng::Ref<GlobalManager> progress_;
};
