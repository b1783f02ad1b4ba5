#pragma once
// The desktop window's habits: fullscreen on F11 or Alt+Enter, and the window's size and
// fullscreen state kept in the data folder between runs (a run with --window or headless
// neither reads nor writes them). SDL stays in the .cpp.
#include <optional>
#include <string>

namespace eng {

class WindowState {
public:
    static constexpr const char* kFileName = "window.txt";
    /// The smallest and largest window a saved or given size may ask for.
    static constexpr int kMinWidth = 320, kMinHeight = 180, kMaxSide = 16384;

    struct Saved {
        int width = 0, height = 0;
        bool fullscreen = false;
        bool operator==(const Saved&) const = default;
    };

    /// The text form of the saved state ("width W", "height H", "fullscreen 0|1", a line each).
    static std::string ToText(const Saved& s);
    /// Reads the text form; nothing for text that is not it or sizes out of range.
    static std::optional<Saved> FromText(const std::string& text);
    /// "WxH" as --window writes it; nothing when it is not a size in range.
    static std::optional<Saved> ParseSize(const std::string& text);

    /// The state saved in the data folder, if any (a broken file is logged and ignored).
    static std::optional<Saved> Load();
    /// Writes the window's current state to the data folder (false, logged, on failure).
    static bool Save();

    /// Switches the window between fullscreen (the desktop's resolution) and windowed.
    static void SetFullscreen(bool on);
    static void ToggleFullscreen();
    static bool IsFullscreen();
};

}  // namespace eng
