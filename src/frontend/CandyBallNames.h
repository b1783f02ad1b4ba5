#pragma once
// The names the shop gives its candy balls (the capsule machine's prizes), in the device's
// language, by the ball's index; a ball the table does not know yet is "Candy ball N".
#include <string>

class CandyBallNames {
public:
    static std::string Name(int index);
};
