/*
 * Checks a --level option against the level table and words the message for a number outside it.
 */
#include "shell/GameOptions.h"

#include "data/JsonDataManager.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Log.h"

std::string LevelRangeError(int level, int count) {
    if (count <= 0) return eng::Cat("--level ", level, ": this game has no levels (the level data did not load)");
    return eng::Cat("--level ", level, " is not a level of this game (levels are 0 to ", count - 1, ")");
}

std::string CheckGameOptions(const eng::AppOptions& options) {
    if (!options.level) return {};
    JsonDataManager* data = JsonDataManager::Instance();
    if (!data) return {};
    // An empty table means the data may not be loaded yet, so it is loaded here. If it stays
    // empty, any level is refused with the "no levels" message.
    if (data->TotalMapTable.Count() == 0) data->OnLoadJsonData();
    const int count = static_cast<int>(data->TotalMapTable.Count());
    if (*options.level < 0 || *options.level >= count) return LevelRangeError(*options.level, count);
    return {};
}
