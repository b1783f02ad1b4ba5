#pragma once
// The replay's text file ("CandyShot-Level12.replay"): small, line by line, versioned, so a
// player can send it to a friend and a later game can tell it was written by an older one.
//
//   candy-shot replay 1
//   level 11
//   layout 9f0c3a5e7d21b468
//   game 0.1
//   seed 42
//   cookies 0 2
//   shot 95 -39.7 60      (fired at frame 95 aiming -39.7 degrees, an aim taken at frame 60)
//   giveup 300            (none, or one a shot the player gave up)
//   shots 1
//   targets 3
//   points 700
//   end
//
// The reader takes nothing on trust: every line is checked, every number has a range, and a
// file without its `end` line is reported as cut short rather than played in part.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/ReplayRecord.h"

struct MapTableInfo;

class ReplayFile {
public:
    /// A replay is a few hundred bytes; anything much larger is not one.
    static constexpr std::size_t kSizeLimit = 4096;
    /// Shots an attempt may have (a level gives ten).
    static constexpr int kMaxShots = 10;
    /// Frames a recorded shot may wait for (an hour at 60 frames a second).
    static constexpr long kMaxFrame = 60L * 60 * 60;
    static constexpr const char* kExtension = ".replay";

    struct ReadResult {
        enum class Status { Ok, Missing, Refused, Malformed, Truncated, FutureVersion };
        Status status = Status::Malformed;
        ReplayRecord record;
        /// What is wrong, for the player: names the line for a malformed file.
        std::string error;
        bool ok() const { return status == Status::Ok; }
    };

    /// Reads a replay from its text.
    static ReadResult Parse(std::string_view text);
    /// The text of `record` (Parse reads it back equal).
    static std::string Write(const ReplayRecord& record);
    /// Reads the file at `path` (a plain file of at most kSizeLimit, given by the player).
    static ReadResult Load(const std::filesystem::path& path);
    /// A hash of a level's layout in its stored text form: any change of a piece changes it.
    static std::uint64_t LayoutHash(const MapTableInfo& map);
};
