#include "frontend/ShareGifPopup.h"

#include "frontend/ShareReward.h"
#include "gameplay/GameMainManager.h"
#include "platform/core/GameObject.h"
#include "platform/gif/GifShareService.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIGifPlayer.h"
#include "platform/ui/UILabel.h"
#include "progression/GlobalManager.h"
#include "shell/LocalText.h"
#include "shell/UiFactory.h"

namespace {
// The popup's owner name for the service's failed event; one popup exists at a time.
constexpr const char* kFailedOwner = "ShareGifPopup";
}  // namespace

std::string ShareGifPopup::PopupMessage() {
    return LocalText("축하합니다!!\n친구들에게 자랑해보세요.", "Congratulations!! Boast to your friends.");
}

std::string ShareGifPopup::ShareMessage() {
    return LocalText("쿠키를 튕기고 컬러링! 도전하세요!", "Bounce cookie and color it! Try it!");
}

std::string ShareGifPopup::SavingMessage() { return LocalText("저장하는 중...", "Saving..."); }

std::string ShareGifPopup::SaveFailedMessage() {
    return LocalText("그림을 저장하지 못했습니다.", "The picture could not be saved.");
}

std::string ShareGifPopup::AlreadyRewardedMessage() {
    return LocalText("저장했어요. 이 레벨의 공유 보상은 이미 받았어요.",
                     "Saved. This level's share reward was already given.");
}

void ShareGifPopup::Awake() { Instance = this; }

void ShareGifPopup::SetupPopup() {
    if (startCheck) return;
    PanelBase::SetupPopup();
    eng::Ref<ShareGifPopup> self(this);
    auto bind = [self](eng::UIEventListener* l, void (ShareGifPopup::*fn)(eng::GameObject*)) {
        if (!l) return;
        l->onClick = [self, fn](eng::GameObject* go) {
            if (ShareGifPopup* p = self.get()) (p->*fn)(go);
        };
    };
    bind(ShareListener.get(), &ShareGifPopup::OnClickShare);
    bind(CloseListener.get(), &ShareGifPopup::OnClickClose);
    if (text) text->text = PopupMessage();
    eng::GifShareService::AddShareFailedHandler(kFailedOwner, [self](const std::string& reason) {
        if (ShareGifPopup* p = self.get()) p->OnShareFailed(reason);
    });
}

void ShareGifPopup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (startCheck) eng::GifShareService::RemoveShareFailedHandler(kFailedOwner);
}

void ShareGifPopup::EnablePopup() {
    PanelBase::EnablePopup();
    UiFactory::Replay(TweenScale.get());
    SetStatus("");
    if (!gifPreview) return;
    gifPreview->gameObject()->SetActive(true);
    gifPreview->Play(eng::GifShareService::LastRecording());
}

bool ShareGifPopup::CloseWindow() {
    // Read before the base closing, so the result tells whether this call was the one that closed
    // the popup.
    if (!gameObject()->activeSelf()) return false;
    PanelBase::ClosePopup();
    if (gifPreview) {
        gifPreview->Stop();
        gifPreview->gameObject()->SetActive(false);
    }
    return true;
}

void ShareGifPopup::ClosePopup() {
    // Once per opening: a second close (the back action after the button) must not run the
    // rest of the chain twice.
    if (!CloseWindow()) return;
    if (GameMainManager* gm = GameMainManager::Instance) gm->CheckCookie();
}

void ShareGifPopup::CloseGetGoldReward() { CloseWindow(); }

void ShareGifPopup::OnClickShare(eng::GameObject*) {
    if (eng::GifShareService::IsSharing()) return;
    eng::GifShareConfig config;
    config.strategy = eng::GifShareStrategy::Link;
    config.message = ShareMessage();
    SetStatus(SavingMessage());
    ShareReward::BeginShare(Progress()->SelectLevel);
    eng::GifShareService::Share(config);
}

void ShareGifPopup::OnClickClose(eng::GameObject*) { ClosePopup(); }

void ShareGifPopup::OnClickBackCollider(eng::GameObject*) {}

void ShareGifPopup::OnShareFailed(const std::string&) {
    // A share can fail after the popup was closed; the line is then left alone.
    if (gameObject()->activeSelf()) SetStatus(SaveFailedMessage());
}

void ShareGifPopup::ShowAlreadyRewarded() {
    if (gameObject()->activeSelf()) SetStatus(AlreadyRewardedMessage());
}

void ShareGifPopup::SetStatus(const std::string& status) {
    if (!statusLabel) return;
    statusLabel->text = status;
    statusLabel->gameObject()->SetActive(!status.empty());
}
