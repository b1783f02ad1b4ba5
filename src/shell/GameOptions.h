#pragma once
// The game's own checks of the command line, run before anything starts.
#include <string>

namespace eng {
struct AppOptions;
}

/// What is wrong with the options for this game (a --level it does not have), or empty.
std::string CheckGameOptions(const eng::AppOptions& options);
/// The message for a level number outside the level table of `count` levels.
std::string LevelRangeError(int level, int count);
