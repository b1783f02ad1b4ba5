// Music and effect tables, the every-frame music check, and the mute switches' storage.
#include <algorithm>
#include <set>

#include "FrontendFixture.h"
#include "objects/ObjectSounds.h"
#include "platform/app/StateSnapshot.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/SecurePrefs.h"
#include "shell/SoundManager.h"

using namespace eng;
using frontend_test::FrontendFixture;

namespace {

// Checks SoundManager at two levels: its static tables, which map sound types to file names and
// looping, and the live manager, which plays short generated files through one music source and
// one effect source. The manager is made on the first request, and its frame update starts the
// music of the current state whenever none is playing. Tests therefore step frames to see music
// begin or resume, and restart the engine to see which mute switches were stored.
class Sound : public FrontendFixture {
protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        for (const char* m : {"Bg_Home_1", "Bg_Home_2", "Result", "Bg_Cookie"})
            WriteSound(std::string("Sound/BGM/") + m, 3.0f);
        // The in-game track is much shorter than the others, so a test can run past its end in a
        // few frames.
        WriteSound("Sound/BGM/Bg_Ingame_1", 0.5f);
        WriteSound("Sound/C1", 1.0f);
        WriteSound("Sound/Shot", 1.0f);
    }
};

TEST_F(Sound, EveryEffectTypePlaysAShippedClipExceptTheSilentOnes) {
    // The shipped sound files behind the types: every type a player can hear is one that loads
    // and plays; the popups' open and close, END and numbers outside the list play nothing.
    const EFFECT_SOUND_TYPE silent[] = {EFFECT_SOUND_TYPE::POPUP_OPEN, EFFECT_SOUND_TYPE::POPUP_CLOSE,
                                        EFFECT_SOUND_TYPE::END, static_cast<EFFECT_SOUND_TYPE>(99),
                                        static_cast<EFFECT_SOUND_TYPE>(-1)};
    SoundManager* sm = SoundManager::Instance();
    auto plays = [&](EFFECT_SOUND_TYPE t) {
        const int before = sm->EffectSource->oneShotCount();
        sm->PlayEffectSound(t, 1.0f);
        return sm->EffectSource->oneShotCount() - before;
    };
    for (const auto& e : EnumEntries(EFFECT_SOUND_TYPE{})) {
        const bool quiet = std::find(std::begin(silent), std::end(silent), e.value) != std::end(silent);
        EXPECT_EQ(plays(e.value), quiet ? 0 : 1) << e.name;
    }
    for (EFFECT_SOUND_TYPE t : silent) EXPECT_EQ(plays(t), 0) << static_cast<int>(t);
    // The files are distinct: no two types share a sound by mistake.
    std::set<std::string> files;
    for (const auto& e : EnumEntries(EFFECT_SOUND_TYPE{}))
        if (std::string f = SoundManager::EffectFileName(e.value); !f.empty()) {
            EXPECT_TRUE(files.insert(f).second) << f;
        }
}

TEST(SoundTables, MusicFilesAndLooping) {
    int next = 1;
    // The lambda captures next by reference, so changing the variable changes the following draw.
    auto draw = [&] { return next; };
    EXPECT_EQ(SoundManager::BGMFileName(BGM_SOUND_TYPE::TITLE, draw), "Bg_Home_1");
    next = 2;
    EXPECT_EQ(SoundManager::BGMFileName(BGM_SOUND_TYPE::TITLE, draw), "Bg_Home_2");
    EXPECT_EQ(SoundManager::BGMFileName(BGM_SOUND_TYPE::INGAME, draw), "Bg_Ingame_1");
    EXPECT_EQ(SoundManager::BGMFileName(BGM_SOUND_TYPE::RESULT, draw), "Result");
    EXPECT_EQ(SoundManager::BGMFileName(BGM_SOUND_TYPE::FORTUNECOOKIE, draw), "Bg_Cookie");
    EXPECT_EQ(SoundManager::BGMFileName(BGM_SOUND_TYPE::END, draw), "");
    // In-game music ignores a request to loop and title music ignores a request not to. END has no
    // rule of its own and follows the flag.
    EXPECT_FALSE(SoundManager::BGMLoops(BGM_SOUND_TYPE::INGAME, true));
    EXPECT_TRUE(SoundManager::BGMLoops(BGM_SOUND_TYPE::TITLE, false));
    EXPECT_TRUE(SoundManager::BGMLoops(BGM_SOUND_TYPE::END, true));
    EXPECT_FALSE(SoundManager::BGMLoops(BGM_SOUND_TYPE::END, false));
    // The real draw gives both tracks.
    std::set<std::string> seen;
    // A null draw selects the manager's own random choice. If both tracks are equally likely, the
    // chance of seeing just one in 200 draws is negligible.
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
    // The track is drawn at random here, so the check stops at the part of the path both title
    // tracks share.
    EXPECT_EQ(sm->currentBGMPath().rfind("Sound/BGM/Bg_Home_", 0), 0u);
    EXPECT_TRUE(sm->BGMSource->loop);
}

TEST_F(Sound, EachTitleRequestDrawsItsTrackAgain) {
    SoundManager* sm = SoundManager::Instance();
    std::vector<int> draws{1, 2};
    size_t i = 0;
    // The index lives outside the lambda and wraps round, so draws alternate 1, 2, 1, 2 however
    // often the manager asks.
    sm->SetTitleDraw([&] { return draws[i++ % draws.size()]; });
    sm->PlayBGM(BGM_SOUND_TYPE::TITLE);
    EXPECT_EQ(sm->currentBGMPath(), "Sound/BGM/Bg_Home_1");
    sm->PlayBGM(BGM_SOUND_TYPE::TITLE);
    EXPECT_EQ(sm->currentBGMPath(), "Sound/BGM/Bg_Home_2");
}

TEST_F(Sound, StopBGMIsFollowedByTheMusicOfStateOnTheNextFrame) {
    SoundManager* sm = SoundManager::Instance();
    sm->PlayBGM(BGM_SOUND_TYPE::RESULT);
    // Stopping leaves the state at RESULT, and the frame check restarts the music for that state.
    // A stop alone therefore silences the music for no longer than until the next frame.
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
    // The counts add up: 20 frames are 0.33 s, 40 are 0.67 s and 55 are 0.92 s. The track ends
    // near 0.5 s and its second run near 1.0 s, so the last two checks fall inside the second run.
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
    // No frame is stepped in this test, so the one-second shot cannot have run out; a count of 1
    // shows the popup sounds neither added to it nor cut it off.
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
    // A block kind names its touch sound by file: the same manager plays it; a missing file is
    // silence.
    ObjectSounds::PlayFile("Block_High");
    EXPECT_EQ(managers.front()->EffectSource->oneShotCount(), 2);
    ObjectSounds::PlayFile("No_Such_Sound");
    EXPECT_EQ(managers.front()->EffectSource->oneShotCount(), 2);
}

TEST_F(Sound, AMissingFilePlaysNothingAndIsLoggedOnce) {
    // The set-up writes no Gotcha_Handle_2, and narrowing the roots keeps a real copy from being
    // found elsewhere.
    Resources::SetRoots({soundRoot});  // only the files written here
    SoundManager* sm = SoundManager::Instance();
    sm->PlayEffectSound(EFFECT_SOUND_TYPE::GOTCHA_HANDLE_2, 1.0f);
    sm->PlayEffectSound(EFFECT_SOUND_TYPE::GOTCHA_HANDLE_2, 1.0f);
    EXPECT_EQ(sm->EffectSource->oneShotCount(), 0);
    // Two requests give one log line, so a missing effect that is played often does not flood the
    // log.
    EXPECT_EQ(CountLogged("Sound/Gotcha_Handle_2"), 1);
}

TEST_F(Sound, MutesAreStoredAndSurviveARestart) {
    SoundManager* sm = SoundManager::Instance();
    // MuteBGM is a switch that flips the current state: this call turns the music off, and the
    // later one, after a restart, turns it on again and stores 0.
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
    // The two switches are separate: this one stores 1 under IsMute while the music switch goes
    // back to 0.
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
    // This mutes the source directly. The player's own setting stays off and nothing is written to
    // the store, so the silence is not a saved choice.
    EXPECT_TRUE(sm->EffectSource->mute());
    EXPECT_FALSE(sm->GetMuteEffectSound());
    EXPECT_FALSE(SecurePrefs::HasKey("IsMute"));
}

TEST_F(Sound, TheSnapshotCarriesTheSoundBlock) {
    SoundManager* sm = SoundManager::Instance();
    sm->MuteBGM();
    sm->PlayBGM(BGM_SOUND_TYPE::FORTUNECOOKIE);
    std::string snap = StateSnapshot::Build();
    // State 3 is the numeric value of FORTUNECOOKIE, so reordering the music types would change
    // the snapshot. The match is exact, down to the space after the block's name.
    EXPECT_NE(snap.find("\"sound\": {\"mute\":false,\"muteBGM\":true,\"state\":3}"), std::string::npos) << snap;
}

}  // namespace
