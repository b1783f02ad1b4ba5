// Music and effect tables, the every-frame music check, and the mute switches' storage.
#include "FrontendFixture.h"
#include "objects/ObjectSounds.h"
#include "platform/app/StateSnapshot.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/SecurePrefs.h"
#include "shell/SoundManager.h"

#include <set>

using namespace eng;
using frontend_test::FrontendFixture;

namespace {

class Sound : public FrontendFixture {
protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        for (const char* m : {"Bg_Home_1", "Bg_Home_2", "Result", "Bg_Cookie"})
            WriteSound(std::string("Sound/BGM/") + m, 3.0f);
        WriteSound("Sound/BGM/Bg_Ingame_1", 0.5f);
        WriteSound("Sound/C1", 1.0f);
        WriteSound("Sound/Shot", 1.0f);
    }
};

TEST(SoundTables, EveryEffectTypeNamesItsFile) {
    const std::pair<EFFECT_SOUND_TYPE, const char*> named[] = {
        {EFFECT_SOUND_TYPE::BALL_TARGET_1, "C1"},
        {EFFECT_SOUND_TYPE::BALL_TARGET_7, "C7"},
        {EFFECT_SOUND_TYPE::BALL_BLOCK_HIGH, "Block_High"},
        {EFFECT_SOUND_TYPE::BALL_BLOCK_MIDDLE, "Block_Middle"},
        {EFFECT_SOUND_TYPE::BALL_BLOCK_LOW, "Block_Low"},
        {EFFECT_SOUND_TYPE::BALL_BLOCK_GAMEOVER, "Block_Gameover"},
        {EFFECT_SOUND_TYPE::BALL_NORMAL, "Ball_Ground"},
        {EFFECT_SOUND_TYPE::SHOT, "Shot"},
        {EFFECT_SOUND_TYPE::BASKET_IN, "Basket_in"},
        {EFFECT_SOUND_TYPE::GOAL, "GoalIn"},
        {EFFECT_SOUND_TYPE::GOAL_FOUNTAIN, "Clear_Ball_Sound"},
        {EFFECT_SOUND_TYPE::COIN, "Coin"},
        {EFFECT_SOUND_TYPE::COOKIE_BREAK, "Cookie_Break"},
        {EFFECT_SOUND_TYPE::COOKIE_GET, "Cookie_Get"},
        {EFFECT_SOUND_TYPE::CLEAR, "ClearStage"},
        {EFFECT_SOUND_TYPE::CLEAR_ROLLING, "Clear_Rolling"},
        {EFFECT_SOUND_TYPE::CLEAR_COIN, "Clear_GetCoin"},
        {EFFECT_SOUND_TYPE::CLEAR_STAR, "Star"},
        {EFFECT_SOUND_TYPE::REWARD_OPEN, "Reward_Open"},
        {EFFECT_SOUND_TYPE::REWARD_GET, "Reward_Get"},
        {EFFECT_SOUND_TYPE::FAIL, "FailSound"},
        {EFFECT_SOUND_TYPE::BUTTON, "Button"},
        {EFFECT_SOUND_TYPE::POPUP_OPEN, ""},
        {EFFECT_SOUND_TYPE::POPUP_CLOSE, ""},
        {EFFECT_SOUND_TYPE::GOTCHA_BALL_DROP, "Gotcha_Drop"},
        {EFFECT_SOUND_TYPE::GOTCHA_HANDLE_1, "Gotcha_Handle_1"},
        {EFFECT_SOUND_TYPE::GOTCHA_HANDLE_3, "Gotcha_Handle_3"},
        {EFFECT_SOUND_TYPE::END, ""},
        {static_cast<EFFECT_SOUND_TYPE>(99), ""},
        {static_cast<EFFECT_SOUND_TYPE>(-1), ""},
    };
    for (auto [type, file] : named) EXPECT_EQ(SoundManager::EffectFileName(type), file) << static_cast<int>(type);
    for (int n = 0; n <= 6; ++n)
        EXPECT_EQ(SoundManager::EffectFileName(static_cast<EFFECT_SOUND_TYPE>(n)), Cat("C", n + 1));
}

TEST(SoundTables, MusicFilesAndLooping) {
    int next = 1;
    auto draw = [&] { return next; };
    EXPECT_EQ(SoundManager::BGMFileName(BGM_SOUND_TYPE::TITLE, draw), "Bg_Home_1");
    next = 2;
    EXPECT_EQ(SoundManager::BGMFileName(BGM_SOUND_TYPE::TITLE, draw), "Bg_Home_2");
    EXPECT_EQ(SoundManager::BGMFileName(BGM_SOUND_TYPE::INGAME, draw), "Bg_Ingame_1");
    EXPECT_EQ(SoundManager::BGMFileName(BGM_SOUND_TYPE::RESULT, draw), "Result");
    EXPECT_EQ(SoundManager::BGMFileName(BGM_SOUND_TYPE::FORTUNECOOKIE, draw), "Bg_Cookie");
    EXPECT_EQ(SoundManager::BGMFileName(BGM_SOUND_TYPE::END, draw), "");
    EXPECT_FALSE(SoundManager::BGMLoops(BGM_SOUND_TYPE::INGAME, true));
    EXPECT_TRUE(SoundManager::BGMLoops(BGM_SOUND_TYPE::TITLE, false));
    EXPECT_TRUE(SoundManager::BGMLoops(BGM_SOUND_TYPE::END, true));
    EXPECT_FALSE(SoundManager::BGMLoops(BGM_SOUND_TYPE::END, false));
    // The real draw gives both tracks.
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(SoundManager::BGMFileName(BGM_SOUND_TYPE::TITLE, nullptr));
    EXPECT_EQ(seen, (std::set<std::string>{"Bg_Home_1", "Bg_Home_2"}));
}

TEST_F(Sound, WithNothingStoredEverythingIsOnAndTheTitleMusicStartsOnTheFirstFrame) {
    SoundManager* sm = SoundManager::Instance();
    EXPECT_FALSE(sm->IsMute());
    EXPECT_FALSE(sm->IsMuteBGM());
    EXPECT_FLOAT_EQ(sm->BGMSource->volume(), 0.4f);
    EXPECT_FLOAT_EQ(sm->EffectSource->volume(), 1.0f);
    EXPECT_FALSE(sm->EffectSource->loop);
    StepFrames(1);
    EXPECT_TRUE(sm->BGMSource->isPlaying());
    EXPECT_EQ(sm->state, BGM_SOUND_TYPE::TITLE);
    EXPECT_EQ(sm->currentBGMPath().rfind("Sound/BGM/Bg_Home_", 0), 0u);
    EXPECT_TRUE(sm->BGMSource->loop);
}

TEST_F(Sound, EachTitleRequestDrawsItsTrackAgain) {
    SoundManager* sm = SoundManager::Instance();
    std::vector<int> draws{1, 2};
    size_t i = 0;
    sm->SetTitleDraw([&] { return draws[i++ % draws.size()]; });
    sm->PlayBGM(BGM_SOUND_TYPE::TITLE);
    EXPECT_EQ(sm->currentBGMPath(), "Sound/BGM/Bg_Home_1");
    sm->PlayBGM(BGM_SOUND_TYPE::TITLE);
    EXPECT_EQ(sm->currentBGMPath(), "Sound/BGM/Bg_Home_2");
}

TEST_F(Sound, StopBGMIsFollowedByTheMusicOfStateOnTheNextFrame) {
    SoundManager* sm = SoundManager::Instance();
    sm->PlayBGM(BGM_SOUND_TYPE::RESULT);
    sm->StopBGM();
    EXPECT_FALSE(sm->BGMSource->isPlaying());
    StepFrames(1);
    EXPECT_TRUE(sm->BGMSource->isPlaying());
    EXPECT_EQ(sm->currentBGMPath(), "Sound/BGM/Result");
}

TEST_F(Sound, TheInGameTrackDoesNotLoopAndStartsAgainWhenItEnds) {
    SoundManager* sm = SoundManager::Instance();
    sm->PlayBGM(BGM_SOUND_TYPE::INGAME);
    EXPECT_FALSE(sm->BGMSource->loop);
    StepFrames(20);  // a third of a second into the half-second track
    EXPECT_TRUE(sm->BGMSource->isPlaying());
    StepFrames(20);  // it ended and was started again from the top
    EXPECT_TRUE(sm->BGMSource->isPlaying());
    EXPECT_EQ(sm->state, BGM_SOUND_TYPE::INGAME);
    EXPECT_EQ(sm->currentBGMPath(), "Sound/BGM/Bg_Ingame_1");
    StepFrames(15);  // 15 frames after a restart it is still playing, so it was restarted
    EXPECT_TRUE(sm->BGMSource->isPlaying());
}

TEST_F(Sound, PopupSoundsPlayNothingAndStopNothing) {
    SoundManager* sm = SoundManager::Instance();
    sm->PlayEffectSound(EFFECT_SOUND_TYPE::SHOT, 1.0f);
    EXPECT_EQ(sm->EffectSource->oneShotCount(), 1);
    sm->PlayEffectSound(EFFECT_SOUND_TYPE::POPUP_OPEN, 1.0f);
    sm->PlayEffectSound(EFFECT_SOUND_TYPE::POPUP_CLOSE, 1.0f);
    EXPECT_EQ(sm->EffectSource->oneShotCount(), 1);
    sm->PlayEffectSound(EFFECT_SOUND_TYPE::BALL_TARGET_1, 1.0f);
    EXPECT_EQ(sm->EffectSource->oneShotCount(), 2);  // effects overlap
    sm->StopAllEffectSound();
    EXPECT_EQ(sm->EffectSource->oneShotCount(), 0);
}

TEST_F(Sound, CoinsDuckUnderAClearSoundUntilItEnds) {
    WriteSound("Sound/ClearStage", 1.0f);
    SoundManager* sm = SoundManager::Instance();
    EXPECT_FLOAT_EQ(sm->EffectVolume(EFFECT_SOUND_TYPE::COIN, 0.5f), 0.5f);
    sm->PlayEffectSound(EFFECT_SOUND_TYPE::CLEAR, 1.0f);
    EXPECT_FLOAT_EQ(sm->EffectVolume(EFFECT_SOUND_TYPE::COIN, 0.5f), 0.5f * SoundManager::kCoinDuckShare);
    EXPECT_FLOAT_EQ(sm->EffectVolume(EFFECT_SOUND_TYPE::CLEAR_COIN, 1.0f), SoundManager::kCoinDuckShare);
    EXPECT_FLOAT_EQ(sm->EffectVolume(EFFECT_SOUND_TYPE::SHOT, 1.0f), 1.0f);  // only coins duck
    StepFrames(65);                                                          // the one-second clear sound is over
    EXPECT_FLOAT_EQ(sm->EffectVolume(EFFECT_SOUND_TYPE::COIN, 0.5f), 0.5f);
}

TEST_F(Sound, ALevelObjectsSoundReachesTheManagerMadeForIt) {
    // The objects sit below the shell: their sounds come through ObjectSounds' player, which makes
    // the manager when no scene has asked for one yet, as a direct call would.
    ASSERT_TRUE(GameObject::FindObjectsOfType<SoundManager>().empty());
    ObjectSounds::Play(EFFECT_SOUND_TYPE::BALL_TARGET_1, 0.5f);
    auto managers = GameObject::FindObjectsOfType<SoundManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers.front()->EffectSource->oneShotCount(), 1);
}

TEST_F(Sound, AMissingFilePlaysNothingAndIsLoggedOnce) {
    Resources::SetRoots({soundRoot});  // only the files written here
    SoundManager* sm = SoundManager::Instance();
    sm->PlayEffectSound(EFFECT_SOUND_TYPE::GOTCHA_HANDLE_2, 1.0f);
    sm->PlayEffectSound(EFFECT_SOUND_TYPE::GOTCHA_HANDLE_2, 1.0f);
    EXPECT_EQ(sm->EffectSource->oneShotCount(), 0);
    EXPECT_EQ(CountLogged("Sound/Gotcha_Handle_2"), 1);
}

TEST_F(Sound, MutesAreStoredAndSurviveARestart) {
    SoundManager* sm = SoundManager::Instance();
    sm->MuteBGM();
    EXPECT_TRUE(sm->BGMSource->mute());
    EXPECT_EQ(SecurePrefs::GetInt("IsMuteBGM", -1), 1);
    StepFrames(1);
    EXPECT_TRUE(sm->BGMSource->isPlaying());  // muted music keeps running silently
    Restart();
    sm = SoundManager::Instance();
    EXPECT_TRUE(sm->IsMuteBGM());
    EXPECT_TRUE(sm->BGMSource->mute());
    EXPECT_FALSE(sm->IsMute());
    sm->Mute();
    sm->MuteBGM();
    Restart();
    sm = SoundManager::Instance();
    EXPECT_TRUE(sm->IsMute());
    EXPECT_TRUE(sm->EffectSource->mute());
    EXPECT_FALSE(sm->IsMuteBGM());
    EXPECT_EQ(SecurePrefs::GetInt("IsMute", -1), 1);
    EXPECT_EQ(SecurePrefs::GetInt("IsMuteBGM", -1), 0);
}

TEST_F(Sound, MuteEffectSoundLeavesTheSwitchAlone) {
    SoundManager* sm = SoundManager::Instance();
    sm->MuteEffectSound();
    EXPECT_TRUE(sm->EffectSource->mute());
    EXPECT_FALSE(sm->GetMuteEffectSound());
    EXPECT_FALSE(SecurePrefs::HasKey("IsMute"));
}

TEST_F(Sound, TheSnapshotCarriesTheSoundBlock) {
    SoundManager* sm = SoundManager::Instance();
    sm->MuteBGM();
    sm->PlayBGM(BGM_SOUND_TYPE::FORTUNECOOKIE);
    std::string snap = StateSnapshot::Build();
    EXPECT_NE(snap.find("\"sound\": {\"mute\":false,\"muteBGM\":true,\"state\":3}"), std::string::npos) << snap;
}

}  // namespace
