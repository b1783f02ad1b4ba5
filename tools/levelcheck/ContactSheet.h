#pragma once
// A grid of every level's first frame with its number and window width, drawn by the engine's
// own renderer and written as one PNG.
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

    /// Starts a headless renderer of the sheet's size, draws the tiles and writes `path`.
    static bool Write(const std::vector<SheetTile>& tiles, const std::string& path, std::string& error);
    /// Thumbnails travel from the level threads as raw files: width, height, then RGBA bytes.
    static bool SaveRaw(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
    static bool LoadRaw(const std::string& path, SheetTile& tile);
};
