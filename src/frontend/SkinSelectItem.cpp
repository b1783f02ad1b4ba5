#include "frontend/SkinSelectItem.h"

#include <algorithm>

#include "gameplay/CannonItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Atlas.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/GlobalManager.h"
#include "progression/SavedKeys.h"
#include "shell/LocalText.h"

namespace {
constexpr int kCannonCategory = 3;
void Show(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

std::string SkinSelectItem::SpriteName(const SkinData& skin) {
    switch (skin.Category) {
        case 0: return skin.Index == -1 ? "imgame_image_ball00-1" : eng::Cat("imgame_image_ball01-", skin.Index);
        case 1: return eng::Cat("imgame_image_ball02-", skin.Index);
        case 2: return skin.Index == -1 ? "ingame_imagne_gaol" : eng::Cat("ingame_imagne_gaol_", skin.Index);
        case 4: return eng::Cat("skin_image_BG0", skin.Index);
        default: return "";
    }
}

std::string SkinSelectItem::LockHint(int category) {
    switch (category) {
        case 0: return LocalText("캡슐 머신에서 뽑아요", "From the capsule machine");
        case 1: return LocalText("포춘 쿠키에서 나와요", "From fortune cookies");
        case 2:
        case 3: return LocalText("스킨 선물로 받아요", "From skin gifts");
        default: return "";  // every background is owned from the start
    }
}

void SkinSelectItem::Start() {
    // The handler holds a bare pointer to this card, so the listener must not outlive it.
    if (clickListener) clickListener->onClick = [this](eng::GameObject*) { SelectItem(); };
}

void SkinSelectItem::FitPicture() {
    // The template's picture size is the box; wide pictures (backgrounds) keep their shape.
    if (pictureBox_ == 0) pictureBox_ = std::max(itemSpr->width, itemSpr->height);
    if (itemSpr->spriteName.empty()) return;
    const eng::SpriteInfo* s = itemSpr->GetAtlasSprite();
    if (!s || s->width() <= 0 || s->height() <= 0) return;
    const float k = static_cast<float>(pictureBox_) / std::max(s->width(), s->height());
    itemSpr->SetDimensions(static_cast<int>(s->width() * k + 0.5f), static_cast<int>(s->height() * k + 0.5f));
}

void SkinSelectItem::ShowCannon(bool on) {
    if (cannon) cannon->gameObject()->SetActive(on);
}

void SkinSelectItem::SetItemInfo(SkinData* value) {
    data = value;
    ShowCannon(false);
    if (bg) bg->gameObject()->SetActive(false);
    if (!data) return;
    // Scripts and tests tap a card by its skin.
    if (clickListener) clickListener->gameObject()->name = eng::Cat("Skin_", data->Category, "_", data->Index);
    const bool isCannon = data->Category == kCannonCategory;
    if (itemSpr) {
        itemSpr->spriteName = SpriteName(*data);
        FitPicture();
        // Cannon skins show the small cannon instead of a picture.
        Show(itemSpr.get(), !isCannon);
    }
    if (isCannon && cannon) {
        cannon->SetSkin(data->Index);
        cannon->GuideOn(false);
        ShowCannon(true);
    }
    if (lockHint) lockHint->text = LockHint(data->Category);
    if (data->State == SKINSTATE::Get) {
        Show(CoverSpr.get(), false);
        if (itemSpr) itemSpr->SetEnabled(true);
    } else {
        Show(CoverSpr.get(), true);
        if (itemSpr) itemSpr->SetEnabled(false);
        ShowCannon(false);
    }
    RefreshItem();
}

bool SkinSelectItem::IsEquipped() const {
    if (!data) return false;
    const CurrentSkinInfo& on = GlobalManager::Instance()->SkinInfo;
    switch (data->Category) {
        case 0:
        // Categories 0 and 1 share one equipped ball and reuse index numbers, so the Id is
        // compared.
        case 1: return data->Id == on.BallSkin.Id;
        case 2: return data->Index == on.BasketSkin.Index;
        case 3: return data->Index == on.CannonSkin.Index;
        case 4: return data->Index == eng::PlainPrefs::GetInt(SavedKeys::SelectBG, 0);
        default: return false;
    }
}

void SkinSelectItem::RefreshItem() {
    if (!bgSpr) return;
    bgSpr->spriteName = IsEquipped() ? kEquippedFrame : kFrame;
}

void SkinSelectItem::OpenCover() {
    Show(CoverSpr.get(), false);
    if (itemSpr) itemSpr->SetEnabled(true);
    if (data && data->Category == kCannonCategory) ShowCannon(true);
}

void SkinSelectItem::SelectItem() {
    if (!data || data->State == SKINSTATE::Lock) return;
    if (clickDelegate) clickDelegate(data->Index);
}
