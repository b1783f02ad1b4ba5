#include "shell/SoundManager.h"

#include <algorithm>
#include <random>

#include "objects/ObjectSounds.h"
#include "platform/app/EventPump.h"
#include "platform/app/StateSnapshot.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/SecurePrefs.h"
#include "progression/SavedKeys.h"

namespace {
struct LiveSlot {
    eng::Ref<SoundManager> value;
};
eng::Ref<SoundManager>& Live() { return eng::Context::Current().Get<LiveSlot>().value; }

// The level objects sit below this layer and sound their effects through ObjectSounds. The
// player is connected as soon as this file is part of the program, so an object's first sound
// makes the manager (as Instance does for every caller) even in a scene that has not asked yet.
[[maybe_unused]] const bool g_objectSoundsConnected = [] {
    ObjectSounds::SetPlayer([](const ObjectSound& s) {
        SoundManager* sound = SoundManager::Instance();
        if (!sound) return;
        if (s.file.empty()) sound->PlayEffectSound(s.type, s.volume);
        else sound->PlayEffectFile(s.file, s.volume);
    });
    return true;
}();

// The fanfare of a clear: the goal's fountain and chime, the clear popup's tune and its stars.
bool IsClearSound(EFFECT_SOUND_TYPE type) {
    switch (type) {
        case EFFECT_SOUND_TYPE::GOAL:
        case EFFECT_SOUND_TYPE::GOAL_FOUNTAIN:
        case EFFECT_SOUND_TYPE::CLEAR:
        case EFFECT_SOUND_TYPE::CLEAR_STAR: return true;
        default: return false;
    }
}
bool IsCoinSound(EFFECT_SOUND_TYPE type) {
    return type == EFFECT_SOUND_TYPE::COIN || type == EFFECT_SOUND_TYPE::CLEAR_COIN;
}

// Both bounds are included, so the result is 1 or 2. The generator is kept in the context, so
// calls continue one sequence instead of seeding anew.
int RandomTitleNumber() {
    struct Draws {
        std::mt19937 value{std::random_device{}()};
    };
    return std::uniform_int_distribution<int>(1, 2)(eng::Context::Current().Get<Draws>().value);
}
}  // namespace

std::string SoundManager::BGMFileName(BGM_SOUND_TYPE type, const std::function<int()>& draw) {
    switch (type) {
        case BGM_SOUND_TYPE::TITLE: return eng::Cat("Bg_Home_", draw ? draw() : RandomTitleNumber());
        case BGM_SOUND_TYPE::INGAME: return "Bg_Ingame_1";
        case BGM_SOUND_TYPE::RESULT: return "Result";
        case BGM_SOUND_TYPE::FORTUNECOOKIE: return "Bg_Cookie";
        default: return "";
    }
}

// INGAME does not loop: at its end the source goes silent and Update starts it again through
// PlayBGM.
bool SoundManager::BGMLoops(BGM_SOUND_TYPE type, bool current) {
    switch (type) {
        case BGM_SOUND_TYPE::TITLE:
        case BGM_SOUND_TYPE::RESULT:
        case BGM_SOUND_TYPE::FORTUNECOOKIE: return true;
        case BGM_SOUND_TYPE::INGAME: return false;
        default: return current;
    }
}

std::string SoundManager::EffectFileName(EFFECT_SOUND_TYPE type) {
    int n = static_cast<int>(type);
    // The first seven values share one naming pattern: 0 gives "C1" and 6 gives "C7". They have to
    // stay at 0 to 6 in the enum, since this test comes before the switch.
    if (n >= 0 && n <= 6) return eng::Cat("C", n + 1);
    switch (type) {
        case EFFECT_SOUND_TYPE::BALL_BLOCK_HIGH: return "Block_High";
        case EFFECT_SOUND_TYPE::BALL_BLOCK_MIDDLE: return "Block_Middle";
        case EFFECT_SOUND_TYPE::BALL_BLOCK_LOW: return "Block_Low";
        case EFFECT_SOUND_TYPE::BALL_BLOCK_GAMEOVER: return "Block_Gameover";
        case EFFECT_SOUND_TYPE::BALL_NORMAL: return "Ball_Ground";
        case EFFECT_SOUND_TYPE::SHOT: return "Shot";
        case EFFECT_SOUND_TYPE::BASKET_IN: return "Basket_in";
        case EFFECT_SOUND_TYPE::GOAL: return "GoalIn";
        case EFFECT_SOUND_TYPE::GOAL_FOUNTAIN: return "Clear_Ball_Sound";
        case EFFECT_SOUND_TYPE::COIN: return "Coin";
        case EFFECT_SOUND_TYPE::COOKIE_BREAK: return "Cookie_Break";
        case EFFECT_SOUND_TYPE::COOKIE_GET: return "Cookie_Get";
        case EFFECT_SOUND_TYPE::CLEAR: return "ClearStage";
        case EFFECT_SOUND_TYPE::CLEAR_ROLLING: return "Clear_Rolling";
        case EFFECT_SOUND_TYPE::CLEAR_COIN: return "Clear_GetCoin";
        case EFFECT_SOUND_TYPE::CLEAR_STAR: return "Star";
        case EFFECT_SOUND_TYPE::REWARD_OPEN: return "Reward_Open";
        case EFFECT_SOUND_TYPE::REWARD_GET: return "Reward_Get";
        case EFFECT_SOUND_TYPE::FAIL: return "FailSound";
        case EFFECT_SOUND_TYPE::BUTTON: return "Button";
        case EFFECT_SOUND_TYPE::GOTCHA_BALL_DROP: return "Gotcha_Drop";
        case EFFECT_SOUND_TYPE::GOTCHA_HANDLE_1: return "Gotcha_Handle_1";
        case EFFECT_SOUND_TYPE::GOTCHA_HANDLE_2: return "Gotcha_Handle_2";
        case EFFECT_SOUND_TYPE::GOTCHA_HANDLE_3: return "Gotcha_Handle_3";
        default: return "";  // POPUP_OPEN, POPUP_CLOSE, END and unknown numbers
    }
}

void SoundManager::Awake() {
    Live() = this;
    if (!BGMSource) BGMSource = gameObject()->AddComponent<eng::AudioSource>();
    if (!EffectSource) EffectSource = gameObject()->AddComponent<eng::AudioSource>();
    BGMSource->loop = true;
    EffectSource->loop = false;
    BGMSource->SetVolume(kMusicVolume);
    // Only a stored 1 mutes; a missing key reads as 0, which leaves the sound on.
    mute = eng::SecurePrefs::GetInt(SavedKeys::IsMute, 0) == 1;
    muteBGM = eng::SecurePrefs::GetInt(SavedKeys::IsMuteBGM, 0) == 1;
    EffectSource->SetMute(mute);
    BGMSource->SetMute(muteBGM);
    // The callback asks Live() instead of capturing `this`, so once OnDestroy has emptied the slot
    // it finds nothing to call.
    focusListener_ = eng::EventPump::AddFocusListener([](bool focused) {
        if (SoundManager* sm = Live().get()) sm->OnFocus(focused);
    });
    // OnDestroy does not take this provider back; with no live manager it answers with an empty
    // string.
    eng::StateSnapshot::AddProvider("sound", [] {
        SoundManager* sm = Live().get();
        return sm ? sm->StateJson() : std::string();
    });
}

void SoundManager::OnDestroy() {
    // The slot is cleared only if it still holds this object, so a late destruction cannot remove
    // a newer manager that has taken it.
    if (Live().get() == this) Live().reset();
    if (focusListener_ >= 0) eng::EventPump::RemoveFocusListener(focusListener_);
}

void SoundManager::OnFocus(bool focused) {
    ducked_ = !focused;
    // Out of focus the volume is 0.4 x 0.25 = 0.1, back in focus 0.4. Either one replaces what
    // SetVolumeBGM set before.
    SetVolumeBGM(kMusicVolume * (ducked_ ? kDuckedShare : 1.0f));
}

std::string SoundManager::StateJson() const {
    return eng::Cat("{\"mute\":", mute ? "true" : "false", ",\"muteBGM\":", muteBGM ? "true" : "false",
                    ",\"state\":", static_cast<int>(state), "}");
}

void SoundManager::Update() {
    // A StopBGM lasts only until this check runs again, as `state` still names the music.
    if (BGMSource && !BGMSource->isPlaying()) PlayBGM(state);
}

void SoundManager::SetTitleDraw(std::function<int()> draw) { titleDraw_ = std::move(draw); }

void SoundManager::PlayBGM(BGM_SOUND_TYPE type) {
    // Set before the source check, so the request is remembered even when there is no source.
    state = type;
    if (!BGMSource) return;
    // Each call for TITLE draws anew, so a restart can change the track.
    std::string name = BGMFileName(type, titleDraw_);
    BGMSource->loop = BGMLoops(type, BGMSource->loop);
    bgmPath_ = name.empty() ? std::string() : "Sound/BGM/" + name;
    BGMSource->clip = name.empty() ? nullptr : eng::AudioClip::Load(bgmPath_);
    BGMSource->Play();
}

void SoundManager::StopBGM() {
    if (BGMSource) BGMSource->Stop();
}

float SoundManager::EffectVolume(EFFECT_SOUND_TYPE type, float volume) const {
    const bool underClear = static_cast<double>(eng::Time::unscaledTime()) < clearSoundEnds_;
    return IsCoinSound(type) && underClear ? volume * kCoinDuckShare : volume;
}

void SoundManager::PlayEffectSound(EFFECT_SOUND_TYPE type, float volume) {
    auto clip = PlayEffectFile(EffectFileName(type), EffectVolume(type, volume));
    if (clip && IsClearSound(type))
        clearSoundEnds_ = std::max(clearSoundEnds_, static_cast<double>(eng::Time::unscaledTime()) + clip->length());
}

std::shared_ptr<eng::AudioClip> SoundManager::PlayEffectFile(const std::string& name, float volume) {
    if (name.empty() || !EffectSource) return nullptr;
    auto clip = eng::AudioClip::Load("Sound/" + name);
    if (clip) EffectSource->PlayOneShot(clip, volume);
    return clip;
}

void SoundManager::StopAllEffectSound() {
    if (EffectSource) EffectSource->Stop();
}

// The switch is flipped first and then both the source and the stored value are set from it, so
// the three agree. Mute does the same for the effects.
void SoundManager::MuteBGM() {
    muteBGM = !muteBGM;
    if (BGMSource) BGMSource->SetMute(muteBGM);
    eng::SecurePrefs::SetInt(SavedKeys::IsMuteBGM, muteBGM ? 1 : 0);
}

void SoundManager::Mute() {
    mute = !mute;
    if (EffectSource) EffectSource->SetMute(mute);
    eng::SecurePrefs::SetInt(SavedKeys::IsMute, mute ? 1 : 0);
}

void SoundManager::MuteEffectSound() {
    // Holds until the source's mute is set again, which Mute() does from its own switch.
    if (EffectSource) EffectSource->SetMute(true);
}

void SoundManager::SetVolumeBGM(float volume) {
    if (BGMSource) BGMSource->SetVolume(volume);
}

void SoundManager::SetVolumeEffect(float volume) {
    if (EffectSource) EffectSource->SetVolume(volume);
}
