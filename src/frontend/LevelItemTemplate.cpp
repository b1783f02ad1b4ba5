/*
 * Builds the object tree of one level button and stores its parts in LevelItem's pointer fields,
 * which that class then works through. Register files Build under kName, the name by which the
 * lobby instantiates its buttons; each call of Build makes a separate tree.
 */
#include "frontend/LevelItemTemplate.h"

#include "frontend/LevelItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/TextToSprite.h"
#include "shell/UiFactory.h"

using eng::Vector3;

namespace {
// Layout in reference pixels around the button's centre.
const Vector3 kFacePos{0, 8, 0};
const Vector3 kNumberPos{0, 14, 0};
constexpr int kDigitW = 36, kDigitH = 48;
const Vector3 kLockPos{46, 52, 0};
constexpr float kStarY = -54, kStarStep = 36, kStarLift = 7;
constexpr int kStarSize = 38;
}  // namespace

eng::GameObject* LevelItemTemplate::Build(eng::Transform* parent) {
    eng::GameObject* root = eng::UIRoot::CreateChild(kName, parent);
    auto* item = root->AddComponent<LevelItem>();
    item->boxCollider = root->AddComponent<eng::UICollider>();
    item->boxCollider->size = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    // LevelItem::Awake binds the tap only if this field is set, so it has to be filled before
    // Awake runs.
    item->listener = root->AddComponent<eng::UIEventListener>();
    eng::Transform* t = root->transform();

    // The locked face has to be set here: for a locked level SetLevelInfo shows the padlock but
    // leaves the face sprite alone.
    item->LevelBg = UiFactory::Sprite("Face", t, kLockedFace, kFacePos, 1);

    eng::GameObject* number = eng::UIRoot::CreateChild("Number", t);
    number->transform()->localPosition = kNumberPos;
    auto* tts = number->AddComponent<TextToSprite>();
    tts->ImageFrontName = "GP_0_";
    tts->atlas = "Game";
    tts->SprDepth = 3;
    tts->aline = TTS_ALING::CENTER;
    tts->spriteWidth = kDigitW;
    tts->spriteHeight = kDigitH;
    item->stageTTS = tts;

    item->lockSprite = UiFactory::Sprite("Lock", t, "stage_btn_lock", kLockPos, 5);

    for (int i = 0; i < 3; ++i) {
        // The middle star sits a little higher: the three follow the face's rounded edge.
        Vector3 at{(i - 1) * kStarStep, kStarY + (i == 1 ? kStarLift : 0.0f), 0};
        // The three centres come to (-36, -54), (0, -47) and (36, -54). Socket and lit star share
        // a centre and size, so disabling the lit one uncovers its socket.
        UiFactory::Sprite("StarOff", t, "ui_star_small_off", at, 6, kStarSize, kStarSize);
        item->Stars[i] = UiFactory::Sprite("Star", t, "ui_star_small_on", at, 7, kStarSize, kStarSize);
    }
    return root;
}

void LevelItemTemplate::Register() {
    if (!eng::Templates::Has(kName)) eng::Templates::Register(kName, &LevelItemTemplate::Build);
}
