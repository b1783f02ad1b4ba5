#pragma once
// Picks the Korean or the English text by the device language, as every screen does.
#include <string>

#include "platform/device/Device.h"

inline std::string LocalText(const char* korean, const char* english) {
    return eng::Device::Language() == "ko" ? korean : english;
}
