/*
 * Turns the zero-based level index into display text, so index 0 reads as level 1.
 */
#include "gameplay/ShareNames.h"

#include "platform/core/Log.h"

std::string ShareNames::Watermark(int selectLevel) { return eng::Cat("Candy Shot \xC2\xB7 Level ", selectLevel + 1); }

std::string ShareNames::FileStem(int selectLevel) { return eng::Cat("CandyShot-Level", selectLevel + 1); }
