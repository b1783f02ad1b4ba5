// The skin scene: start-up, categories, pages, equipping and the equipped-skin previews.
#include "frontend/SkinManager.h"

#include <algorithm>

#include "data/JsonDataManager.h"
#include "frontend/SkinSelectItem.h"
#include "gameplay/CannonItem.h"
#include "objects/GoalItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/GlobalManager.h"
#include "progression/SavedKeys.h"
#include "shell/TextToSprite.h"
#include "shell/VideoButton.h"

namespace {

// Indexed by category number, so the order here must follow the categories. SetCategory checks the
// range before it reads.
constexpr const char* kTitleSprites[SkinManager::kCategoryCount] = {
    "skin_Image_candy", "skin_Image_SC", "skin_Image_basket", "skin_Image_cannon", "skin_Image_BG"};

// Scene references may be left unset; these helpers skip a null, which spares the callers a test
// each.
void Show(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void Show(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void Enable(eng::UIButton* b, bool on) {
    if (b) b->SetEnabled(on);
}
// Also switches the object off, so whoever plays the effect again has to activate it first, as
// Update does.
void StopEffect(eng::ParticleSystem* p) {
    if (!p) return;
    p->Stop(true);
    p->gameObject()->SetActive(false);
}
// Moves a card under a holder and clears its offset; the grid gives it a place at the next
// Reposition. If either is null the card stays where it was.
void Park(SkinSelectItem* item, eng::GameObject* holder) {
    if (!item || !holder) return;
    item->transform()->SetParent(holder->transform(), false);
    item->transform()->localPosition = eng::Vector3{};
}

/// The equipped ball's picture ("imgame_image_ball0{Category + 1}-{Index}").
std::string EquippedBallSprite() {
    const SkinData& ball = GlobalManager::Instance()->SkinInfo.BallSkin;
    // Index -1 stands for the default ball. Otherwise category 1 with index 4 gives
    // "imgame_image_ball02-4".
    if (ball.Index == -1) return "imgame_image_ball00-1";
    return eng::Cat("imgame_image_ball0", ball.Category + 1, "-", ball.Index);
}

/// The equipped ball's render material.
std::string EquippedBallMaterial() {
    const SkinData& ball = GlobalManager::Instance()->SkinInfo.BallSkin;
    if (ball.Index == -1) return "Material/Ball/Ball";
    // Category 0 uses the ball01 materials and every other category ball02, which matches the
    // picture names for categories 0 and 1.
    if (ball.Category == 0) return eng::Cat("Material/Ball/imgame_image_ball01-", ball.Index);
    return eng::Cat("Material/Ball/imgame_image_ball02-", ball.Index);
}

}  // namespace

void SkinManager::BindButtons() {
    auto bind = [this](eng::UIButton* b, void (SkinManager::*fn)(), const char* name) {
        if (!b) return;
        eng::Ref<SkinManager> self(this);
        eng::EventDelegate::Set(
            b->onClick,
            [self, fn] {
                if (SkinManager* m = self.get()) (m->*fn)();
            },
            name);
    };
    bind(homeButton.get(), &SkinManager::OnClickHome, "OnClickHome");
    bind(nextButton.get(), &SkinManager::OnClickNext, "OnClickNext");
    bind(prevButton.get(), &SkinManager::OnClickPrev, "OnClickPrev");
    bind(buyButton.get(), &SkinManager::BuyGoldSkin, "BuyGoldSkin");
    bind(buyAdsButton.get(), &SkinManager::GetAdsGold, "GetAdsGold");
    bind(nextSkinButton.get(), &SkinManager::OnClickNextSkin, "OnClickNextSkin");
    bind(prevSkinButton.get(), &SkinManager::OnClickPrevSkin, "OnClickPrevSkin");
    bind(buyBlockedCatcher.get(), &SkinManager::OnClickBuyBlocked, "OnClickBuyBlocked");
    // +100 is off while no video is ready, and rests while a draw plays.
    eng::Ref<SkinManager> self(this);
    if (buyAdsButton)
        VideoButton::Attach(buyAdsButton->gameObject(), [self] {
            SkinManager* m = self.get();
            return m && !m->drawing();
        });
}

void SkinManager::Start() {
    Progress()->Init();
    BindButtons();
    if (buyButton) buyHome_ = buyButton->transform()->localPosition;
    if (CategoryIndex == 0) Enable(prevButton.get(), false);
    if (CategoryIndex == 3) Enable(nextButton.get(), false);
    if (parentObj) itemGrid = parentObj->GetComponent<eng::UIGrid>();
    InitSkinItem();
    if (cannon) cannon->GuideOn(false);
    Show(cannon.get(), false);
    Show(goal.get(), false);
    Show(bg.get(), false);
    StopEffect(goalEffect1.get());
    StopEffect(goalEffect2.get());
    ShowGold();
    CheckEnableButton();
}

void SkinManager::InitSkinItem() {
    GlobalManager* gm = Progress();
    eng::Ref<SkinManager> self(this);
    for (SkinData& entry : gm->SkinList.skinDatas) {
        eng::GameObject* go = skinItemPrefab.Instantiate(hideObj ? hideObj->transform() : nullptr);
        SkinSelectItem* item = go ? go->GetComponent<SkinSelectItem>() : nullptr;
        if (!item) {
            eng::Log::Error(eng::Cat("Skin item template '", skinItemPrefab.name, "' has no SkinSelectItem"));
            continue;
        }
        go->name = eng::Cat("SkinItem_", entry.Category, "_", entry.Index);
        item->SetItemInfo(&entry);
        item->SetIntDel([self](int index) {
            if (SkinManager* m = self.get()) m->SetItem(index);
        });
        AllCategoryItems.push_back(item);
    }
    SetCategory(0);
}

void SkinManager::AllEffectEnd() {
    StopEffect(goalEffect1.get());
    StopEffect(goalEffect2.get());
    if (ballEffect) ballEffect->Stop(true);
    Show(ballEffectObj.get(), false);
}

void SkinManager::SetCategory(int category) {
    AllEffectEnd();
    effectTimer = kEffectTimerOnCategory;
    CurrentCategoryItems.clear();

    if (currentItem) {
        const bool ball = category == 0 || category == 1;
        currentItem->spriteName = ball ? EquippedBallSprite() : "";
        // An empty name would draw a plain box.
        currentItem->SetEnabled(ball);
    }
    if (category == 1) setCurrentBall();
    if (category == 2) {
        SetBallMesh();
        Show(goal.get(), true);
        if (goal) goal->SetSkin();
    }
    if (category == 3) {
        Show(cannon.get(), true);
        if (cannon) cannon->SetSkin();
    }
    if (category == 4) {
        Show(bg.get(), true);
        SelectBG(eng::PlainPrefs::GetInt(SavedKeys::SelectBG, 0));
    }
    if (category != 3) Show(cannon.get(), false);
    if (category != 2) Show(goal.get(), false);
    if (category != 4) Show(bg.get(), false);
    Show(GotchaObject.get(), category == 0);
    Show(CurrentObject.get(), category != 0);
    if (CurrentCategory && category >= 0 && category < kCategoryCount) {
        CurrentCategory->spriteName = kTitleSprites[category];
        CurrentCategory->MakePixelPerfect();
    }

    for (SkinSelectItem* item : AllCategoryItems) {
        const bool mine = item->data && item->data->Category == category;
        Park(item, mine ? parentObj.get() : hideObj.get());
        if (mine) CurrentCategoryItems.push_back(item);
    }
    SetSkinPage(skinPage);
    if (itemGrid) itemGrid->Reposition();
}

int SkinManager::CategoryItemCount() const { return static_cast<int>(CurrentCategoryItems.size()); }

void SkinManager::SetSkinPage(int page) {
    const int count = CategoryItemCount();
    const int start = page * kPageSize;
    // A page that starts past the last item would be blank (or worse, read past the list).
    if (page < 0 || start > count || (start == count && count > 0)) {
        eng::Log::Error("err 1");
        return;
    }
    skinPage = page;
    if (count > kPageSize - 1) {
        Show(SkinPageArrows.get(), true);
        Enable(prevSkinButton.get(), skinPage != 0);
    } else {
        Show(SkinPageArrows.get(), false);
    }
    const int end = std::min(start + kPageSize, count);
    Enable(nextSkinButton.get(), end < count);
    for (SkinSelectItem* item : CurrentCategoryItems) Park(item, hideObj.get());
    for (int i = start; i < end; ++i) {
        Park(CurrentCategoryItems[static_cast<size_t>(i)], parentObj.get());
        CurrentCategoryItems[static_cast<size_t>(i)]->RefreshItem();
    }
    if (pageLabel) {
        const int pages = std::max(1, (count + kPageSize - 1) / kPageSize);
        pageLabel->text = eng::Cat(skinPage + 1, " / ", pages);
    }
    if (itemGrid) itemGrid->Reposition();
}

void SkinManager::OnClickNext() {
    Enable(prevButton.get(), true);
    CategoryIndex += 1;
    if (CategoryIndex > 3) {
        CategoryIndex = 4;
        Enable(nextButton.get(), false);
    }
    skinPage = 0;
    SetCategory(CategoryIndex);
}

void SkinManager::OnClickPrev() {
    Enable(nextButton.get(), true);
    const int old = CategoryIndex;
    CategoryIndex -= 1;
    if (old == 1 || CategoryIndex < 0) {
        CategoryIndex = 0;
        Enable(prevButton.get(), false);
    }
    skinPage = 0;
    SetCategory(CategoryIndex);
}

void SkinManager::OnClickNextSkin() {
    // Only a rough test: on the last page of 20 items 18 < 20 still passes, and SetSkinPage
    // refuses page 3 itself.
    if (skinPage * kPageSize < CategoryItemCount()) SetSkinPage(skinPage + 1);
}

void SkinManager::OnClickPrevSkin() {
    if (skinPage > 0) SetSkinPage(skinPage - 1);
}

void SkinManager::OnClickHome() { eng::SceneManager::LoadScene("Title"); }

void SkinManager::SetItem(int itemNum) {
    Progress()->SelectSkinItem(CategoryIndex, itemNum);
    SetCategory(CategoryIndex);
}

void SkinManager::setCurrentBall() {
    const JsonDataManager* data = JsonDataManager::Instance();
    const int key = data->BallTrailNum(Progress()->SkinInfo.BallSkin.Id);
    if (key == -1) {
        Show(ballEffectObj.get(), false);
        return;
    }
    Show(ballEffectObj.get(), true);
    if (const eng::Gradient* g = data->ballTrailPresetDic.Find(key); g && ballEffectLine)
        ballEffectLine->colorGradient = *g;
}

void SkinManager::SetBallMesh() {
    if (!ballMesh) return;
    // If the material does not load, the ball keeps the one it has.
    if (auto m = eng::Material::Load(EquippedBallMaterial())) ballMesh->material = m;
}

void SkinManager::SelectBG(int num) {
    // Stores the choice, then shows it on the stage picture and the scene's backdrop. For 2 the
    // names are "skin_image_BG02" and "Bg/background02".
    eng::PlainPrefs::SetInt(SavedKeys::SelectBG, num);
    if (bg) bg->spriteName = eng::Cat("skin_image_BG0", num);
    if (sceneBackground && sceneBackground->material)
        sceneBackground->material->SetTexture(eng::Texture::Load(eng::Cat("Bg/background0", num)));
}

SkinSelectItem* SkinManager::FindItem(int category, int index) const {
    for (SkinSelectItem* item : AllCategoryItems)
        if (item->data && item->data->Category == category && item->data->Index == index) return item;
    return nullptr;
}

void SkinManager::Update() {
    if (CategoryIndex != 2 && CategoryIndex != 3) return;
    effectTimer += eng::Time::deltaTime();
    if (effectTimer <= kEffectPeriod) return;
    effectTimer = 0;
    if (CategoryIndex == 2) {
        for (eng::ParticleSystem* p : {goalEffect1.get(), goalEffect2.get()}) {
            if (!p) continue;
            p->gameObject()->SetActive(true);
            p->Play();
        }
    } else if (cannon) {
        cannon->ShotEffect(false);
    }
}

GlobalManager* SkinManager::Progress() const {
    if (!progress_) progress_ = GlobalManager::Instance();
    return progress_.get();
}
