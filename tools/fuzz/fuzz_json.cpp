// Fuzzes the data loaders: the first byte picks which of the data files receives the
// input (the others get small valid texts), and the whole load runs as at start-up. Texts the
// plain-record reader accepts must also write and re-read to the same text.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "data/CommonUtil.h"
#include "data/JsonDataManager.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonUtility.h"

namespace {

const char* const kFiles[] = {JsonDataManager::kMapTable,      JsonDataManager::kLevelInfo,
                              JsonDataManager::kSkinInfo,      JsonDataManager::kCookieRewardInfo,
                              JsonDataManager::kBallTrailInfo, JsonDataManager::kTrailPresetInfo,
                              JsonDataManager::kWorldInfo};

const std::map<std::string, std::string>& ValidTexts() {
    static const std::map<std::string, std::string> texts = {
        {JsonDataManager::kMapTable,
         R"({"keys":[1,2],"values":[{"Stage":1,"Blocks":[{"state":9},{"state":10}],"RotateBlocks":[{}],)"
         R"("RailBlocks":[{"moveTime":1}]},{"Stage":2}]})"},
        {JsonDataManager::kLevelInfo,
         R"({"data":[{"Map_id":0,"Stage":1},{"Map_id":1,"Stage":2},{"Map_id":2,"Stage":3}]})"},
        {JsonDataManager::kSkinInfo, R"({"data":[{"id":0,"item":0,"index":0},{"id":1,"item":1,"index":0}]})"},
        {JsonDataManager::kCookieRewardInfo, R"({"data":[{"id":0,"reward":15}]})"},
        {JsonDataManager::kBallTrailInfo, R"({"data":[{"id":0,"ballId":1,"colorPreset":0}]})"},
        {JsonDataManager::kWorldInfo,
         R"({"data":[{"id":0,"first":0,"levels":2,"name":"A","nameKo":"가","tint":"#FFFFFF",)"
         R"("props":[{"sprite":"p","x":0,"y":-0.9,"w":0.1,"h":0.1}]}]})"},
        {JsonDataManager::kTrailPresetInfo,
         R"({"data":[{"id":0,"color":["#FF0000","#00FF00"],"colorTime":[0,1],"alpha":[1,0],"alphaTime":[0,1]}]})"},
    };
    return texts;
}

template <class T>
void CheckRoundTrip(const std::string& text) {
    T first;
    if (!eng::JsonUtility::FromJson(text, first)) return;
    std::string written = eng::JsonUtility::ToJson(first);
    T second;
    std::string error;
    if (!eng::JsonUtility::FromJson(written, second, &error)) __builtin_trap();
    if (eng::JsonUtility::ToJson(second) != written) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetPrintLevel(static_cast<eng::LogLevel>(3));  // above Error: keep the fuzzer quiet
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const char* target = kFiles[data[0] % std::size(kFiles)];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    JsonDataManager manager;
    manager.SetTextSource([&](const std::string& path) -> std::optional<std::string> {
        if (path == target) return text;
        // A data file this harness does not know yet reads as missing, as a deleted file would.
        const auto known = ValidTexts().find(path);
        if (known == ValidTexts().end()) return std::nullopt;
        return known->second;
    });
    manager.OnLoadJsonData();
    manager.OnLoadJsonData();  // a second run must add nothing and break nothing
    for (const auto& [id, level] : manager.TotalMapTable) (void)level.mapData.PairBlocks();
    (void)manager.BallTrailNum(1);
    for (const auto& [id, g] : manager.ballTrailPresetDic) (void)g.Evaluate(0.5f);

    CheckRoundTrip<SerializableDictionary<int, MapTableInfo>>(text);
    CheckRoundTrip<TrailPresetInfo>(text);
    (void)CommonUtil::StringToDateTime(text);
    (void)CommonUtil::EnumParse<BLOCK_STATE>(text);
    return 0;
}
