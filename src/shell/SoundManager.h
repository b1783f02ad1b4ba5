#pragma once
// The one owner of music and effect sounds, asked for them by type. Sound files are loaded by
// path when needed ("Sound/BGM/<name>", "Sound/<name>"); a missing one plays nothing. The two
// mute switches are read once at creation and stored at every toggle. Every frame a silent
// music source starts the music last asked for again.
#include <functional>
#include <memory>
#include <string>

#include "data/Enums.h"
#include "platform/core/Singleton.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

class SoundManager : public eng::Singleton<SoundManager> {
public:
    static constexpr float kMusicVolume = 0.4f;
    /// The music's share of its volume while the window is in the background.
    static constexpr float kDuckedShare = 0.25f;
    /// A coin's share of its volume while a clear sound (the goal's fountain and chime, the clear
    /// popup's tune and stars) is still sounding: the count-up's coins sit under it instead of
    /// piling on it.
    static constexpr float kCoinDuckShare = 0.35f;

    eng::AudioSource* BGMSource = nullptr;
    eng::AudioSource* EffectSource = nullptr;
    bool mute = false;     // effect sounds muted
    bool muteBGM = false;  // music muted
    BGM_SOUND_TYPE state = BGM_SOUND_TYPE::TITLE;

    bool IsMute() const { return mute; }
    bool IsMuteBGM() const { return muteBGM; }

    void PlayBGM(BGM_SOUND_TYPE type);
    void StopBGM();
    void PlayEffectSound(EFFECT_SOUND_TYPE type, float volume = 1.0f);
    /// Plays the effect file "Sound/<name>" once at `volume` (a block kind's touch sound); returns
    /// the clip, null when `name` is empty or the file is missing.
    std::shared_ptr<eng::AudioClip> PlayEffectFile(const std::string& name, float volume = 1.0f);
    void StopAllEffectSound();
    void MuteBGM();
    void Mute();
    /// Mutes the effect source only; the switch and its stored value stay.
    void MuteEffectSound();
    bool GetMuteEffectSound() const { return mute; }
    void SetVolumeBGM(float volume);
    void SetVolumeEffect(float volume);

    /// File name of a music type: TITLE draws "Bg_Home_1" or "Bg_Home_2" through `draw`
    /// (an integer 1..2); unknown types give "".
    static std::string BGMFileName(BGM_SOUND_TYPE type, const std::function<int()>& draw);
    /// Whether the music source loops for `type`; unknown types keep `current`.
    static bool BGMLoops(BGM_SOUND_TYPE type, bool current);
    /// File name of an effect type; "" for the types that play nothing.
    static std::string EffectFileName(EFFECT_SOUND_TYPE type);
    /// The volume scale `type` plays at when asked for at `volume` now (coins under a clear).
    float EffectVolume(EFFECT_SOUND_TYPE type, float volume) const;

    /// Replaces the draw of the title track number (tests); empty restores the random one.
    void SetTitleDraw(std::function<int()> draw);
    /// The resource path of the music last set on the source ("" when none).
    const std::string& currentBGMPath() const { return bgmPath_; }
    /// The state snapshot's "sound" block.
    std::string StateJson() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// The window lost (false) or got back (true) the focus: the music ducks meanwhile.
    void OnFocus(bool focused);
    bool ducked() const { return ducked_; }

private:
    std::function<int()> titleDraw_;
    int focusListener_ = -1;
    bool ducked_ = false;
    std::string bgmPath_;
    double clearSoundEnds_ = 0;  // unscaled seconds
};
