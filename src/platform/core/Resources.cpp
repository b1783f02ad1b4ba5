#include "platform/core/Resources.h"

#include "platform/core/Context.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

std::vector<fs::path> DefaultRoots() {
    std::vector<fs::path> roots;
    // Comes first, so files in this folder override the installed and compiled-in ones.
    if (const char* env = std::getenv("GAME_RESOURCES")) roots.emplace_back(env);
    // An installed game reads only its own prefix (<prefix>/bin/candy-shot ->
    // <prefix>/share/candy-shot/resources), never the build tree or the current folder.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read or no installed folder exists, the search falls through to the
    // compiled-in folders.
    if (!ec) {
        fs::path installed = exe.parent_path().parent_path() / "share" / "candy-shot" / "resources";
        if (fs::is_directory(installed, ec)) {
            roots.push_back(installed);
            return roots;
        }
    }
#ifdef GAME_BAKED_RESOURCES
    roots.emplace_back(GAME_BAKED_RESOURCES);
#endif
#ifdef GAME_SOURCE_RESOURCES
    roots.emplace_back(GAME_SOURCE_RESOURCES);
#endif
    return roots;
}

struct RootList {
    // Building this state reads the environment and the disk; SetRoots replaces the result.
    std::vector<fs::path> value = DefaultRoots();
    std::string setFolder;           // the scale set in front, "" for none
    std::vector<fs::path> setRoots;  // the roots it added
};
RootList& RootState() { return Context::Current().Get<RootList>(); }
std::vector<fs::path>& MutableRoots() { return RootState().value; }

// "Scale1x" -> 1, "Scale0.75x" -> 0.75; 0 for any other name.
float ScaleOfFolder(const std::string& name) {
    const std::string prefix = "Scale";
    if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0 || name.back() != 'x') return 0;
    std::string number = name.substr(prefix.size(), name.size() - prefix.size() - 1);
    char* end = nullptr;
    float v = std::strtof(number.c_str(), &end);
    return (end && *end == '\0' && v > 0 && v < 100) ? v : 0;
}

}  // namespace

// Refers to the live list, so don't call SetRoots, AddRoot or UseScaleSet while iterating over it.
const std::vector<fs::path>& Resources::Roots() { return MutableRoots(); }
void Resources::SetRoots(std::vector<fs::path> roots) {
    RootList& r = RootState();
    r.value = std::move(roots);
    // The scale record describes the old list; if kept, the next UseScaleSet would remove matching
    // paths from the new one.
    r.setFolder.clear();
    r.setRoots.clear();
}

std::vector<Resources::ScaleSet> Resources::ScaleSets() {
    // Keyed by folder name, so a set present in several roots is listed once.
    std::map<std::string, float> found;
    std::error_code ec;
    for (const auto& root : Roots()) {
        if (!fs::is_directory(root, ec)) continue;
        for (const auto& e : fs::directory_iterator(root, ec)) {
            std::string name = e.path().filename().string();
            if (float scale = ScaleOfFolder(name); scale > 0 && e.is_directory(ec)) found[name] = scale;
        }
    }
    std::vector<ScaleSet> sets;
    for (const auto& [folder, scale] : found) sets.push_back({scale, folder});
    std::sort(sets.begin(), sets.end(), [](const ScaleSet& a, const ScaleSet& b) { return a.scale < b.scale; });
    return sets;
}

void Resources::UseScaleSet(const std::string& folder) {
    RootList& r = RootState();
    for (const auto& added : r.setRoots)
        r.value.erase(std::remove(r.value.begin(), r.value.end(), added), r.value.end());
    r.setRoots.clear();
    r.setFolder.clear();
    if (folder.empty() || ScaleOfFolder(folder) <= 0) return;
    std::vector<fs::path> roots;
    std::error_code ec;
    for (const auto& root : r.value) {
        fs::path set = root / folder;
        if (fs::is_directory(set, ec)) {
            roots.push_back(set);
            r.setRoots.push_back(set);
        }
        roots.push_back(root);
    }
    r.value = std::move(roots);
    if (!r.setRoots.empty()) r.setFolder = folder;
}

const std::string& Resources::CurrentScaleSet() { return RootState().setFolder; }

// A root added while a scale set is active does not get its scale folder until UseScaleSet runs
// again.
void Resources::AddRoot(const fs::path& root, bool front) {
    auto& r = MutableRoots();
    if (front) r.insert(r.begin(), root);
    else r.push_back(root);
}

std::optional<fs::path> Resources::Resolve(const std::string& path, const std::vector<std::string>& extensions) {
    // Paths come from data files too: refuse anything that could climb out of a root.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return std::nullopt;
    std::error_code ec;
    // Roots are the outer loop, so the order of roots outweighs that of extensions: with {".json",
    // ".txt"}, x.txt in the first root wins over x.json in the second.
    for (const auto& root : Roots())
        for (const auto& ext : extensions) {
            fs::path p = root / (path + ext);
            if (fs::is_regular_file(p, ec)) return p;
        }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // The empty extension comes last, so a name that already carries its extension still resolves.
    auto file = Resolve(path, {".json", ".txt", ".bytes", ""});
    if (!file) {
        ReportMissing("text", path);
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    if (!text) Log::Error(Cat("Resource could not be read: ", file->string()));
    return text;
}

std::vector<std::string> Resources::ListAll() {
    std::set<std::string> names;
    // The set sorts the names and merges duplicates across roots and extensions: "a.json" and
    // "a.txt" both become "a".
    std::error_code ec;
    for (const auto& root : Roots()) {
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (ec) break;
            if (!it->is_regular_file()) continue;
            // Names are relative to the root and lose only the last extension, matching the form
            // Resolve takes. Files in an active scale folder appear twice, as "Scale2x/a" through
            // the parent root and as "a" through the set's own root.
            fs::path rel = fs::relative(it->path(), root, ec);
            rel.replace_extension();
            names.insert(rel.generic_string());
        }
    }
    return {names.begin(), names.end()};
}

void Resources::ReportMissing(const std::string& kind, const std::string& path) {
    // The key includes the kind, so a path missing both as text and as another kind is reported
    // once for each.
    Log::Once(LogLevel::Warning, "missing:" + kind + ":" + path, Cat("Resource not found: ", path, " (", kind, ")"));
}

std::optional<std::string> ReadFile(const fs::path& file) {
    auto r = SafeFile::Read(file, SafeFile::kResourceLimit, SafeFile::Owner::Player);
    if (!r.ok()) return std::nullopt;
    return std::move(r.text);
}

}  // namespace eng
