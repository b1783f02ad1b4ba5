#pragma once
// The player's persistent data folder (preference database, editor save file, pictures).
#include <filesystem>

namespace eng {

class AppFolders {
public:
    /// The data folder, created on first use: --data-dir when given, else the platform's
    /// per-user preference folder.
    static std::filesystem::path DataDir();
    /// Overrides the data folder (command line, tests). Creates it.
    static void SetDataDir(const std::filesystem::path& dir);
    /// Where shared pictures go (GIF share); inside the data folder when the system has none.
    static std::filesystem::path PicturesDir();
};

}  // namespace eng
