#include "shell/TextToSprite.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

void TextToSprite::Init() {
    if (bInit) return;
    bInit = true;
    eng::GameObject* parent = parentObj.get() ? parentObj.get() : gameObject();
    for (int i = 0; i < kCapacity; ++i) {
        eng::GameObject* go = eng::UIRoot::CreateChild(eng::Cat("sprite_", i), parent->transform());
        go->layer = parent->layer;
        auto* spr = go->AddComponent<eng::UISprite>();
        spr->atlas = atlas;
        spr->spriteName = ImageFrontName + "0";
        spr->MakePixelPerfect();
        if (spriteWidth != 0) spr->width = spriteWidth;
        if (spriteHeight != 0) spr->height = spriteHeight;
        uISprites.push_back(spr);
        if (SprDepth != 0) spr->depth = SprDepth;
        go->transform()->localPosition = {-spriteWidth * kSpacing * i, 0, 0};
    }
    SetDefault();
}

// Takes the position as it is, including a shift that CENTER has already applied.
void TextToSprite::SetDefault() { startPos = transform()->localPosition; }

void TextToSprite::SetData(int num) { SetData(std::to_string(num)); }

void TextToSprite::SetData(const std::string& input) {
    Init();
    std::string str = input;
    if (static_cast<int>(str.size()) > kCapacity) {
        // Ten sprites are all there is: keep the low digits rather than write past them.
        eng::Log::Once(eng::LogLevel::Error, "tts:" + gameObject()->name,
                       eng::Cat("TextToSprite '", gameObject()->name, "' cannot show '", input, "': more than ",
                                kCapacity, " characters"));
        str = str.substr(str.size() - kCapacity);
    }
    currentString = str;
    int len = static_cast<int>(str.size());
    for (int k = 0; k < len; ++k) {
        eng::UISprite* spr = uISprites[static_cast<size_t>(k)];
        spr->SetEnabled(true);
        // Characters are dealt out from the right: for "120" sprite 0 shows 0, sprite 1 shows 2
        // and sprite 2 shows 1.
        spr->spriteName = ImageFrontName + str[static_cast<size_t>(len - 1 - k)];
    }
    for (int k = len; k < kCapacity; ++k) uISprites[static_cast<size_t>(k)]->SetEnabled(false);
    if (plusSprite)
        plusSprite->transform()->localPosition = {-(len * spriteWidth) * kSpacing + spriteWidth * -0.1f, 0, 0};
    // With width 40 and three digits the sprites sit at 0, -36 and -72, and a move by 2 x 0.5 x 40
    // x 0.9 = 36 centres them. Starting from startPos keeps repeated calls from adding up.
    if (aline == TTS_ALING::CENTER)
        transform()->localPosition = startPos + eng::Vector3{(len - 1) * 0.5f * spriteWidth * kSpacing, 0, 0};
}

// Measured in the sprites' parent, without the CENTER shift: three digits of width 40 give -72 -
// 20 = -92, an empty text gives -20.
float TextToSprite::GetLeft() const {
    int len = static_cast<int>(currentString.size());
    if (len == 0 || uISprites.empty()) return spriteWidth * -0.5f;
    return uISprites[static_cast<size_t>(len - 1)]->transform()->localPosition->x + spriteWidth * -0.5f;
}

float TextToSprite::GetRight() const { return spriteWidth * 0.5f; }
