#pragma once
// The game's version as files it writes for players carry it (replays): the build's project
// version.

class GameVersion {
public:
    static const char* Text();
};
