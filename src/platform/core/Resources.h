#pragma once
// Resources by path without extension ("JsonData/MapTable", "Sound/C1"). The roots are searched
// in order: baked output of the build first, then the hand-written files of the source tree
// (or the installed copy). Typed resources (textures, materials, clips) live in their modules
// and use Resolve() to find their files.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Resources {
public:
    /// The search roots, first match wins.
    static const std::vector<std::filesystem::path>& Roots();
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static void AddRoot(const std::filesystem::path& root, bool front = false);
    /// Finds `path` + one of `extensions` (".json", ".png", ...) under the roots.
    static std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                        const std::vector<std::string>& extensions);
    /// Text of a ".json", ".txt" or ".bytes" resource; none (and one log line) when missing.
    static std::optional<std::string> LoadText(const std::string& path);
    /// Every resource path (without extension) under the roots, sorted, for --list-resources.
    static std::vector<std::string> ListAll();
    /// A smaller bake of the art: folder "Scale<S>x" of a root holds its atlases and
    /// backgrounds at S baked pixels per reference pixel (the root's own art is the full size).
    struct ScaleSet {
        float scale = 1;
        std::string folder;  // "Scale1x"
    };
    /// The sets found under the roots, smallest scale first (each folder once).
    static std::vector<ScaleSet> ScaleSets();
    /// Searches set `folder` of every root that has one just before that root, so its pictures
    /// win over the root's own while the root still overrides later roots. Replaces the set
    /// used before; "" goes back to the full-size art. Textures and atlases already read keep
    /// their pixels: choose before the first is read.
    static void UseScaleSet(const std::string& folder);
    /// The folder UseScaleSet put in front, "" for none.
    static const std::string& CurrentScaleSet();
    /// Logs "Resource not found: <path>" once per path.
    static void ReportMissing(const std::string& kind, const std::string& path);
};

/// Reads a whole shipped file (or a tool's input); none when it is no plain file or cannot be
/// read. Files of the data folder and the command line go through SafeFile with their limits.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace eng
