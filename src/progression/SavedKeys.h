#pragma once
// Every preference key the game reads or writes, with its store. The names are the stored
// format: never rename one.
namespace SavedKeys {

// Encrypting store (SecurePrefs).
inline constexpr const char* ClearData = "ClearData";                    // text: ClearDatas
inline constexpr const char* SkinData = "SkinData";                      // text: SkinDatas
inline constexpr const char* CurrSkin = "CurrSkin";                      // text: CurrentSkinInfo
inline constexpr const char* Gold = "Gold";                              // int, default 0
inline constexpr const char* Cookie = "Cookie";                          // int 0..3, default 0
inline constexpr const char* IsHaptic = "IsHaptic";                      // int 1 on / 0 off, default 1
inline constexpr const char* SubRewardData = "SubRewardData";            // text: one SkinData
inline constexpr const char* SubRewardCurrent = "SubRewardCurrent";      // int 0..100, default 0
inline constexpr const char* SubRewardCategory = "SubRewardCategory";    // int 2 or 3, default 3
inline constexpr const char* CookieCurrentIndex = "CookieCurrentIndex";  // int, default -1
inline constexpr const char* LastestCheckTime = "LastestCheckTime";      // int day of month, default 0
inline constexpr const char* ClickReview = "ClickReview";                // int 0, 1 or 2, default 0
inline constexpr int kReviewAnswered = 2;                                // ClickReview: never asked again
inline constexpr const char* IsMute = "IsMute";                          // int 1 muted, default 0
inline constexpr const char* IsMuteBGM = "IsMuteBGM";                    // int 1 muted, default 0
inline constexpr const char* SharedLevels = "SharedLevels";              // text: levels whose share paid, "0,3"
inline constexpr const char* SeenWorlds = "SeenWorlds";                  // text: worlds whose card showed, "1,2"
inline constexpr const char* BestReplay = "BestReplay";                  // + level index: text, a replay file
inline constexpr const char* ReduceMotion = "ReduceMotion";              // int 1 on / 0 off, default 0
inline constexpr const char* TargetColours = "TargetColours";            // int 0 standard / 1 safe, default 0
inline constexpr const char* TextSize = "TextSize";                      // int 100, 125 or 150 (percent), default 100
inline constexpr const char* AimHand = "AimHand";                        // int 0 right / 1 left, default 0

// Plain store (PlainPrefs).
inline constexpr const char* SubRewardValue = "SubRewardValue";      // int, default 0
inline constexpr const char* GoldGotchaValue = "GoldGotchaValue";    // int, default 0
inline constexpr const char* SelectBG = "SelectBG";                  // int, default 0
inline constexpr const char* EntranceCount = "EntranceCount";        // int, default 0
inline constexpr const char* CheckReviewCount = "CheckReviewCount";  // int, default -1

}  // namespace SavedKeys
