#include "frontend/ReviewPopup.h"

#include <charconv>

#include "frontend/LinkSettings.h"
#include "frontend/PopupBinding.h"
#include "gameplay/GameMainManager.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/SavedKeys.h"
#include "shell/LocalText.h"
#include "shell/UiFactory.h"

namespace {
constexpr const char* kFallbackStorePage = "https://example.com/";
}  // namespace

std::string ReviewPopup::StorePage() { return LinkSettings::Get("storePage", kFallbackStorePage); }

void ReviewPopup::SetupPopup() {
    if (startCheck) return;
    PanelBase::SetupPopup();
    for (eng::UIEventListener* star : {star1.get(), star2.get(), star3.get(), star4.get(), star5.get()})
        PopupBinding::Bind(star, this, &ReviewPopup::OnClickOK);
    PopupBinding::Bind(nextListener.get(), this, &ReviewPopup::OnClickNext);
    if (text)
        text->text = LocalText("재미있으셨나요?\n리뷰를 남겨주세요.", "Are you having fun?\nPlease leave your review.");
}

void ReviewPopup::EnablePopup() {
    for (eng::UISprite* s : Stars)
        if (s) s->gameObject()->SetActive(false);
    PanelBase::EnablePopup();
    UiFactory::Replay(TweenScale.get());
}

void ReviewPopup::OnClickOK(eng::GameObject* go) {
    int n = 0;
    // The name "4" gives n = 4 and lights Stars[0] to Stars[3]. A name that isn't a number leaves
    // n at 0: no star lights, but the answer is still stored and the page opened.
    if (go) std::from_chars(go->name.data(), go->name.data() + go->name.size(), n);
    for (int i = 0; i < n && i < static_cast<int>(Stars.size()); ++i)
        if (Stars[i]) Stars[i]->gameObject()->SetActive(true);
    // Stored before the store page opens, so the answer is already set when the player leaves the
    // game.
    eng::SecurePrefs::SetInt(SavedKeys::ClickReview, kAnswered);
    eng::Device::OpenURL(StorePage());
    ClosePopup();
}

void ReviewPopup::OnClickNext(eng::GameObject*) { ClosePopup(); }

void ReviewPopup::ClosePopup() {
    // The window closes before the chain goes on, so the next popup doesn't open over this one.
    // Without a game manager nothing follows.
    PanelBase::ClosePopup();
    if (GameMainManager* game = GameMainManager::Instance) game->RewardOpen();
}
