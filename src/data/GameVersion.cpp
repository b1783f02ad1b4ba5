#include "data/GameVersion.h"

#ifndef GAME_VERSION
#error "GAME_VERSION is set by the build (CMakeLists.txt: the project's version)"
#endif

const char* GameVersion::Text() { return GAME_VERSION; }
