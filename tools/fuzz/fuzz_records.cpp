// Fuzzes the saved records of the encrypting store. The first byte picks the record; a text
// its reader takes must write and read back to the same text. Then the text is stored as the
// game would find it on a player's disk and the progress starts from it: whatever the record
// holds, start-up and the operations that walk the records never go out of bounds, and the
// held cookies stay in range.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "data/JsonDataManager.h"
#include "platform/app/SanitizerDefaults.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/JsonUtility.h"
#include "platform/storage/SecurePrefs.h"
#include "progression/ClearDatas.h"
#include "progression/CookieRewardInfo.h"
#include "progression/CurrentSkinInfo.h"
#include "progression/GlobalManager.h"
#include "progression/SavedKeys.h"
#include "progression/SkinData.h"
#include "progression/SkinDatas.h"

namespace {

template <class T>
bool RoundTrip(const std::string& text) {
    T first;
    if (!eng::JsonUtility::FromJson(text, first)) return false;
    const std::string written = eng::JsonUtility::ToJson(first);
    T second;
    std::string error;
    if (!eng::JsonUtility::FromJson(written, second, &error)) __builtin_trap();
    if (eng::JsonUtility::ToJson(second) != written) __builtin_trap();
    return true;
}

std::filesystem::path g_dir;

void StartFrom(const char* key, const std::string& text) {
    // A fresh engine context (stores, managers) and data folder each time.
    eng::Context context;
    eng::Context::Scope scope(context);
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    std::filesystem::create_directories(g_dir, ec);
    eng::AppFolders::SetDataDir(g_dir);
    eng::SecurePrefs::SetString(key, text);
    GlobalManager* gm = GlobalManager::Instance();
    gm->Init();
    const int levels = static_cast<int>(JsonDataManager::Instance()->TotalMapTable.Count());
    for (int lv : {0, 1, levels - 1, levels}) {
        gm->SelectLevelItem(lv);
        gm->ClearLevel(3, 1);
        (void)gm->CheckClear();
    }
    (void)gm->GetSubRewardValue();
    gm->GetCookie(0);
    (void)gm->BuyGoldSkin();
    for (int c = 0; c < 5; ++c) gm->SelectSkinItem(c, 0), (void)gm->CheckRemainSkin(c);
    if (gm->totalGold < 0 || gm->currentCookieCount < 0 || gm->currentCookieCount > 3) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::KeepSanitizerDefaults();                            // the leak suppressions for system libraries
    eng::Log::SetPrintLevel(static_cast<eng::LogLevel>(3));  // above Error: keep the fuzzer quiet
    g_dir = std::filesystem::temp_directory_path() / ("fuzz_records." + std::to_string(::getpid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
        case 0:
            if (RoundTrip<ClearDatas>(text)) StartFrom(SavedKeys::ClearData, text);
            break;
        case 1:
            if (RoundTrip<SkinDatas>(text)) StartFrom(SavedKeys::SkinData, text);
            break;
        case 2:
            if (RoundTrip<CurrentSkinInfo>(text)) StartFrom(SavedKeys::CurrSkin, text);
            break;
        case 3: RoundTrip<CookieRewardInfo>(text); break;
        default:
            RoundTrip<SkinData>(text);  // the skin progress popup's stored skin
            break;
    }
    return 0;
}
