#include "frontend/CandyBallNames.h"

#include <iterator>

#include "platform/core/Log.h"
#include "shell/LocalText.h"

namespace {

struct BallName {
    const char* korean;
    const char* english;
};

// In the order of the balls' pictures: each name says what the ball looks like.
constexpr BallName kNames[] = {
    {"체리 소용돌이", "Cherry Swirl"}, {"오렌지 줄무늬", "Orange Stripes"}, {"레몬 물방울", "Lemon Dots"},
    {"라임 별사탕", "Lime Star"},      {"하늘 별빛", "Sky Sparkle"},        {"블루베리 회오리", "Blueberry Spiral"},
    {"포도 방울", "Grape Bubbles"},    {"딸기 팝", "Strawberry Pop"},       {"무지개 사탕", "Rainbow Candy"},
    {"민트 초코칩", "Mint Chip"},      {"수박 사탕", "Watermelon Candy"},   {"하트 사탕", "Sweetheart"},
};

}  // namespace

std::string CandyBallNames::Name(int index) {
    if (index >= 0 && index < static_cast<int>(std::size(kNames)))
        return LocalText(kNames[index].korean, kNames[index].english);
    return eng::Cat(LocalText("캔디 볼 ", "Candy ball "), index + 1);
}
