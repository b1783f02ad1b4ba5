#pragma once
// Owner of the game's content tables: loads the six data files once, joins the level list to
// the layouts, turns trail presets into gradients, and writes the editor's layouts back out.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/BallTrailInfo.h"
#include "data/CRInfo.h"
#include "data/LevelInfo.h"
#include "data/LevelWindowTable.h"
#include "data/MapTableInfo.h"
#include "data/OrderedDictionary.h"
#include "data/SerializableDictionary.h"
#include "data/SkinInfo.h"
#include "data/TotalLevelTable.h"
#include "data/TrailPresetInfo.h"
#include "data/WorldTable.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Singleton.h"
#include "platform/render/Gradient.h"

class JsonDataManager : public eng::Singleton<JsonDataManager> {
public:
    static constexpr const char* kMapTable = "JsonData/MapTable";
    static constexpr const char* kLevelInfo = "JsonData/LevelInfo";
    static constexpr const char* kSkinInfo = "JsonData/SkinInfo";
    static constexpr const char* kCookieRewardInfo = "JsonData/CookieRewardInfo";
    static constexpr const char* kBallTrailInfo = "JsonData/BallTrailInfo";
    static constexpr const char* kTrailPresetInfo = "JsonData/TrailPresetInfo";
    static constexpr const char* kWorldInfo = "JsonData/WorldInfo";
    static constexpr const char* kSaveFileName = "save.txt";

    OrderedDictionary<int, MapTableInfo> mapDic;            // map number -> layout
    OrderedDictionary<int, LevelInfo> LevelDic;             // level number -> list entry
    OrderedDictionary<int, TotalLevelTable> TotalMapTable;  // level number -> playable level
    OrderedDictionary<int, SkinInfo> SkinDic;
    OrderedDictionary<int, CRInfo> CRDic;
    OrderedDictionary<int, BallTrailInfo> trailDic;
    OrderedDictionary<int, eng::Gradient> ballTrailPresetDic;  // preset id -> gradient
    SerializableDictionary<int, MapTableInfo> mapDicSave;      // layout file as last parsed or saved
    WorldTable worlds;                                         // which levels form which world

    /// Reads the data files (the six tables and the worlds) into the tables. Every add skips a key already held, so a
    /// second run adds nothing new. A layout file that cannot be used (missing, not JSON, a
    /// wrong type, "keys"/"values" of different lengths, a repeated key) stops the load there:
    /// the later tables stay as they were. Any other file that cannot be used leaves its own
    /// table as it was. An empty level or skin list, or one with a gap in its numbers, is a
    /// fault too. Every such fault is logged with the file and the reason.
    void OnLoadJsonData();
    /// The shipped levels' clearing windows (the fine-aim hint's), read from the same source on
    /// first use: only a player who misses needs them. A missing or damaged table only costs
    /// the hint; it is logged, and is no load error.
    const LevelWindowTable& LevelWindows();
    /// Preset id of the first trail record naming `ballSkinId`, or -1: that ball has no trail.
    int BallTrailNum(int ballSkinId) const;
    /// Puts `data` into mapDic under data.Stage (in place, or appended) and writes the save
    /// file. Loads the tables first when no layout is loaded. False when the file could not
    /// be written; mapDic keeps the layout all the same.
    bool SaveData(const MapTableInfo& data);
    /// Writes every layout of mapDic, in its order, to "save.txt" in the data folder, in the
    /// layout file's form; the file is replaced whole. False (logged) when it cannot be written.
    bool OnSaveJsonData();
    /// Where OnSaveJsonData writes: "save.txt" in the data folder, unless the editor was
    /// pointed at another layout file (--map-file).
    std::filesystem::path SaveFilePath() const;
    /// Whose name SaveFilePath is: the game's for "save.txt", the designer's for --map-file.
    eng::SafeFile::Owner SaveFileOwner() const {
        return saveFile_.empty() ? eng::SafeFile::Owner::Game : eng::SafeFile::Owner::Player;
    }
    /// Replaces the save file's path; empty restores the data folder's "save.txt".
    void SetSaveFilePath(std::filesystem::path file) { saveFile_ = std::move(file); }

    /// Where file texts come from: the resource layer unless replaced (tests, fuzzing).
    using TextSource = std::function<std::optional<std::string>(const std::string& path)>;
    void SetTextSource(TextSource source);
    /// Faults of the last OnLoadJsonData, one line each ("JsonData/SkinInfo: ..."); empty when
    /// everything loaded. The front end shows an error screen when the layouts did not load.
    const std::vector<std::string>& LoadErrors() const { return loadErrors_; }
    /// True when the last load stopped at the layout file.
    bool LayoutsFailed() const { return layoutsFailed_; }

private:
    bool LoadLayouts();
    bool LoadLevelList();  // false: the file could not be used (reported)
    void JoinLevels();
    bool LoadSkins();
    /// Reports an empty `table` or a number missing from 0..Count()-1.
    template <class T>
    void CheckNumbering(const char* path, const OrderedDictionary<int, T>& table, const char* what,
                        const char* consequence);
    void LoadCookieRewards();
    void LoadBallTrails();
    void LoadTrailPresets();
    void AddTrailPreset(const TrailPresetInfo& preset);
    void LoadWorlds();
    /// Text of one file, or none (reported).
    std::optional<std::string> ReadText(const char* path, const char* consequence);
    template <class T>
    bool ReadRecords(const char* path, std::vector<T>& out);
    void Fail(const char* path, const std::string& reason);

    TextSource source_;
    std::optional<LevelWindowTable> levelWindows_;
    std::filesystem::path saveFile_;
    std::vector<std::string> loadErrors_;
    bool layoutsFailed_ = false;
};
