#include "gameplay/KeyHelpCard.h"

#include <cstdio>

#include "gameplay/DesktopControls.h"
#include "gameplay/GameMainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIButton.h"
#include "shell/LocalText.h"
#include "shell/PopupManager.h"

using eng::Input;
using eng::KeyCode;

namespace {
std::string Degrees(float d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f°", static_cast<double>(d));
    return buf;
}
}  // namespace

std::string KeyHelpCard::Title() { return LocalText("키보드 안내", "Keys"); }

std::vector<KeyHelpCard::Row> KeyHelpCard::Rows() {
    const std::string step = Degrees(DesktopControls::kStepDegrees);
    const std::string fine = Degrees(DesktopControls::kFineStepDegrees);
    return {
        {LocalText("방향키", "Arrow keys"), LocalText("조준을 ", "Turn the aim ") + step + LocalText(" 돌리기", "")},
        {LocalText("Shift + 방향키", "Shift + arrows"),
         LocalText("조준을 ", "Turn the aim ") + fine + LocalText(" 돌리기", "")},
        {LocalText("Space", "Space"), LocalText("발사", "Fire")},
        {LocalText("Esc", "Escape"), LocalText("조준 취소, 일시 정지", "Give the aim up; pause")},
        {LocalText("마우스 오른쪽 버튼", "Right mouse button"), LocalText("조준 취소", "Give the aim up")},
        {LocalText("멀리 드래그", "Drag farther"), LocalText("더 세밀한 조준", "Finer aim")},
        {LocalText("F11, Alt + Enter", "F11, Alt + Enter"), LocalText("전체 화면", "Full screen")},
        {LocalText("게임패드", "Controller"),
         LocalText("왼쪽 스틱 조준, A 발사, Start 일시 정지", "Left stick aims, A fires, Start pauses")},
        {LocalText("F1, ?", "F1, ?"), LocalText("이 안내 열기, 닫기", "Open or close this card")},
    };
}

void KeyHelpCard::Start() {
    if (card) card->SetActive(false);
    if (closeButton)
        eng::EventDelegate::Add(
            closeButton->onClick, [this] { Close(); }, "Close");
}

bool KeyHelpCard::open() const { return card && card->activeSelf(); }

bool KeyHelpCard::PopupOpen() const {
    PopupManager* popups = manager ? manager->context.popupStack() : nullptr;
    return popups && !popups->OpenPopupNames().empty();
}

bool KeyHelpCard::TogglePressed() const {
    return Input::GetKeyDown(KeyCode::F1) || Input::inputString().find('?') != std::string::npos;
}

void KeyHelpCard::Open() {
    if (open() || !card || PopupOpen()) return;
    card->SetActive(true);
    if (!holdsBack_) {
        previousBack_ = PopupManager::EmptyBackAction();
        holdsBack_ = true;
        eng::Ref<KeyHelpCard> self(this);
        PopupManager::SetEmptyBackAction([self] {
            // Only marks the card closed: this action is the one running, so it is replaced
            // at the end of the frame, not from inside itself.
            if (KeyHelpCard* c = self.get(); c && c->open()) c->Close();
        });
    }
    restoreBack_ = false;
}

void KeyHelpCard::Close() {
    if (card && card->activeSelf()) card->SetActive(false);
    if (holdsBack_) restoreBack_ = true;
}

void KeyHelpCard::Update() {
    if (open() && PopupOpen()) return Close();
    if (!TogglePressed()) return;
    if (open()) Close();
    else Open();
}

void KeyHelpCard::LateUpdate() {
    if (!restoreBack_) return;
    restoreBack_ = false;
    holdsBack_ = false;
    PopupManager::SetEmptyBackAction(std::move(previousBack_));
    previousBack_ = nullptr;
}
