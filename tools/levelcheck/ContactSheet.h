#pragma once
// A grid of every level's first frame with its number and window width, drawn by the engine's
// own renderer and written as one PNG. By default the levels are grouped by world: each world
// starts a row under a band in its colour naming it and its levels (the world table of the
// resources); levels of no world follow in a group of their own.
#include <cstdint>
#include <string>
#include <vector>

struct SheetTile {
    int level = 0;
    std::string caption;             // e.g. "12   3.4 deg"
    bool failed = false;             // drawn with a red caption
    int width = 0, height = 0;       // thumbnail size
    std::vector<std::uint8_t> rgba;  // top row first; empty: no picture
};

class ContactSheet {
public:
    static constexpr int kThumbWidth = 320;
    static constexpr int kThumbHeight = 180;
    static constexpr int kColumns = 6;
    /// Height of a world's band above its tiles (sheet pixels).
    static constexpr int kBandHeight = 40;

    enum class Grouping { ByWorld, None };
    struct Group {
        std::string title;  // empty: no band
        std::string color;  // "#RRGGBB" of the band
        std::vector<const SheetTile*> tiles;
    };

    /// Starts a headless renderer of the sheet's size, draws the tiles and writes `path`.
    static bool Write(const std::vector<SheetTile>& tiles, const std::string& path, std::string& error,
                      Grouping grouping = Grouping::ByWorld);
    /// The tiles in the sheet's groups, in order: by world (the worlds of `worldTableText`, a
    /// WorldInfo file; a table that cannot be read groups nothing), or one group of all.
    static std::vector<Group> GroupTiles(const std::vector<SheetTile>& tiles, Grouping grouping,
                                         const std::string& worldTableText);
    /// Thumbnails travel from the level threads as raw files: width, height, then RGBA bytes.
    static bool SaveRaw(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
    static bool LoadRaw(const std::string& path, SheetTile& tile);
};
