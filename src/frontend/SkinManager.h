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
    eng::UIButton* homeButton = nullptr;
    eng::UIButton* nextButton = nullptr;
    eng::UIButton* prevButton = nullptr;
    eng::UIButton* buyButton = nullptr;
    eng::UIButton* buyAdsButton = nullptr;
    eng::UISprite* CurrentCategory = nullptr;
    int CategoryIndex = 0;
    int ItemIndex = 0;  // not used
    std::vector<SkinSelectItem*> CurrentCategoryItems;
    std::vector<SkinSelectItem*> AllCategoryItems;
    eng::Prefab skinItemPrefab;
    eng::GameObject* parentObj = nullptr;
    eng::GameObject* hideObj = nullptr;
    eng::UIGrid* itemGrid = nullptr;
    eng::UISprite* currentItem = nullptr;
    eng::GameObject* GotchaObject = nullptr;
    eng::GameObject* CurrentObject = nullptr;
    CannonItem* cannon = nullptr;
    GoalItem* goal = nullptr;
    eng::ParticleSystem* goalEffect1 = nullptr;
    eng::ParticleSystem* goalEffect2 = nullptr;
    eng::ParticleSystem* ballEffect = nullptr;
    eng::LineRenderer* ballEffectLine = nullptr;
    eng::GameObject* ballEffectObj = nullptr;
    eng::GameObject* SkinPageArrows = nullptr;
    eng::UIButton* nextSkinButton = nullptr;
    eng::UIButton* prevSkinButton = nullptr;
    GotchaMachineItem* machine = nullptr;
    int skinPage = 0;
    eng::GameObject* currentGoldObj = nullptr;  // not used
    TextToSprite* currentGoldTtS = nullptr;
    eng::ParticleSystem* ballMesh = nullptr;
    eng::UISprite* bg = nullptr;
    float effectTimer = 0;
    eng::UILabel* goldValueLabel = nullptr;

    // Telling the player why the buy button is off: a toast over it with a shake when the
    // gold is short, and a standing line when every candy ball is owned.
    eng::GameObject* toastObj = nullptr;
    eng::UILabel* toastLabel = nullptr;
    eng::UILabel* soldOutLabel = nullptr;
    /// Catches taps on the buy button while it is disabled.
    eng::UIButton* buyBlockedCatcher = nullptr;
    eng::UILabel* pageLabel = nullptr;
    /// The scene's backdrop, which shows the chosen background.
    eng::MeshRenderer* sceneBackground = nullptr;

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
};
