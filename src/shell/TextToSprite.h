#pragma once
// A number drawn with one atlas sprite per digit (gold, counters, level numbers): ten digit
// sprites, index 0 the rightmost, 0.9 digit widths apart. RIGHT (and LEFT) keep the last digit
// at the origin and grow to the left; CENTER moves the component to centre the digits on
// where it started.
#include <string>
#include <vector>

#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {
class GameObject;
class UISprite;
}  // namespace eng

class TextToSprite : public eng::Component {
public:
    static constexpr int kCapacity = 10;
    static constexpr float kSpacing = 0.9f;

    std::string ImageFrontName;
    /// Parent of the digit sprites (this object when not set).
    eng::Ref<eng::GameObject> parentObj;
    std::vector<eng::UISprite*> uISprites;
    /// Optional sign or symbol left of the number.
    eng::Ref<eng::UISprite> plusSprite;
    std::string atlas;
    int SprDepth = 0;
    TTS_ALING aline = TTS_ALING::RIGHT;
    std::string currentString;
    eng::Vector3 startPos;
    int spriteWidth = 0;
    int spriteHeight = 0;
    bool bInit = false;

    /// Makes the ten digit sprites (once).
    void Init();
    /// Shows `str`; only the last ten characters fit (a longer text is logged).
    void SetData(const std::string& str);
    void SetData(int num);
    /// Remembers the current local position as the centring origin.
    void SetDefault();
    /// Left edge of the leftmost shown digit.
    float GetLeft() const;
    /// Right edge of the rightmost digit.
    float GetRight() const;
};
