// Sources over the real mixer on the dummy device: clip lookup, playing state on the unscaled
// clock, one-shots, mute and stop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {

// A mono 16-bit sine WAV of `seconds` at 22050 Hz (the mixer converts it to its own rate).
void WriteWav(const std::filesystem::path& file, float seconds) {
    const uint32_t rate = 22050, n = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + n * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(n * 2);
    for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
}

class AudioSourceTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        savedRoots = eng::Resources::Roots();
        std::filesystem::create_directories(dataDir / "res" / "Sound");
        WriteWav(dataDir / "res" / "Sound" / "Half.wav", 0.5f);
        eng::Resources::SetRoots({dataDir / "res"});
        eng::AudioDevice::Open(true);
        source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
    }
    void TearDown() override {
        eng::AudioDevice::Close();
        eng::Resources::SetRoots(savedRoots);
        EngineFixture::TearDown();
    }
    std::vector<std::filesystem::path> savedRoots;
    eng::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipsLoadByPathAndAMissingOneIsLoggedOnce) {
    auto clip = eng::AudioClip::Load("Sound/Half");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    EXPECT_EQ(eng::AudioClip::Load("Sound/Half"), clip);  // cached, shared samples

    EXPECT_EQ(eng::AudioClip::Load("Sound/Nope"), nullptr);
    EXPECT_EQ(eng::AudioClip::Load("Sound/Nope"), nullptr);
    EXPECT_EQ(CountLogged("Sound/Nope"), 1);
    source->Play();  // no clip: nothing starts
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MainClipPlaysForItsLengthUnlessLooping) {
    source->clip = eng::AudioClip::Load("Sound/Half");
    source->Play();
    StepFrames(27);  // 0.45 s
    EXPECT_TRUE(source->isPlaying());
    StepFrames(4);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    StepFrames(120);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayingStateFollowsRealTimeWhileTheGameClockIsStopped) {
    source->clip = eng::AudioClip::Load("Sound/Half");
    eng::Time::SetTimeScale(0);
    source->Play();
    StepFrames(40);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsThemAll) {
    auto clip = eng::AudioClip::Load("Sound/Half");
    source->PlayOneShot(clip, 1.0f);
    StepFrames(10);
    source->PlayOneShot(clip, 0.5f);
    EXPECT_EQ(source->oneShotCount(), 2);
    StepFrames(22);  // the first has ended, the second plays on
    EXPECT_EQ(source->oneShotCount(), 1);
    source->PlayOneShot(nullptr);  // a missing clip plays nothing and stops nothing
    EXPECT_EQ(source->oneShotCount(), 1);
    source->Stop();
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MuteKeepsPlaybackRunningAndDeactivationStopsIt) {
    source->clip = eng::AudioClip::Load("Sound/Half");
    source->loop = true;
    source->SetVolume(0.4f);
    source->Play();
    source->SetMute(true);
    StepFrames(5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->mute());
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);

    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

// Lengths come from the files' headers, so a run without a device (headless) times its sounds
// exactly as one with a device, and nothing is decoded for it.
TEST_F(AudioSourceTest, ClipLengthsComeFromTheFileWithOrWithoutADevice) {
    eng::AudioDevice::Close();
    eng::Resources::SetRoots(savedRoots);  // the baked sounds: OGG Vorbis
    std::vector<std::string> names = {"Sound/C1", "Sound/BGM/Result"};
    std::vector<float> lengths;
    for (const std::string& n : names) {
        auto clip = eng::AudioClip::Load(n);
        ASSERT_NE(clip, nullptr) << n;
        EXPECT_EQ(clip->native(), nullptr) << "decoded without a device: " << n;
        lengths.push_back(clip->length());
    }
    eng::AudioDevice::Open(true);
    for (size_t i = 0; i < names.size(); ++i) {
        auto clip = eng::AudioClip::Load(names[i]);
        ASSERT_NE(clip->native(), nullptr);  // decoded on demand once a device is open
        EXPECT_GT(lengths[i], 0.05f) << names[i];
    }
    EXPECT_NEAR(eng::AudioClip::FileSeconds(dataDir / "res" / "Sound" / "Half.wav"), 0.5, 1e-3);
    std::ofstream(dataDir / "junk.ogg") << "OggS but nothing else";
    EXPECT_LT(eng::AudioClip::FileSeconds(dataDir / "junk.ogg"), 0);
}

// The window opens the device after its first frame: music started before then streams as
// soon as it opens; one that already ended by the clock stays silent.
TEST_F(AudioSourceTest, MusicAskedForBeforeTheDeviceOpensStreamsWhenItOpens) {
    eng::AudioDevice::Close();
    source->clip = eng::AudioClip::Load("Sound/Half");
    source->loop = true;
    source->Play();
    StepFrames(3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(eng::AudioDevice::MusicPlaying());
    eng::AudioDevice::Open(true);
    EXPECT_TRUE(eng::AudioDevice::MusicPlaying());
    source->Stop();
    EXPECT_FALSE(eng::AudioDevice::MusicPlaying());

    eng::AudioDevice::Close();
    source->loop = false;
    source->Play();
    StepFrames(40);  // past its half second
    eng::AudioDevice::Open(true);
    EXPECT_FALSE(eng::AudioDevice::MusicPlaying());
}

}  // namespace
