/*
 * Builds popups in code and drives them with fed pointer and key events, one frame for the press
 * and one for the release. Set-up registers a temporary resource folder and makes the UI root, and
 * a restart has to do both again. A popup from MakePopup is active but not yet opened: tests run a
 * frame so that it sets itself up and hides, then call EnablePopup. Sounds written with WriteSound
 * lie in the temporary folder, outlive a restart and are deleted at the end of the test.
 */
#pragma once
// Popups built the way scenes build them, sound files written as short WAVs under a private
// resource root, and taps through the real pointer routing.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Singleton.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/PanelBase.h"
#include "support/EngineFixture.h"

namespace frontend_test {

class FrontendFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        soundRoot = testing_support::MakeTempDir("frontend-res");
        eng::Resources::AddRoot(soundRoot, true);
        root = eng::UIRoot::Ensure();
    }
    void TearDown() override {
        // The engine goes down before its files are deleted. The error code keeps a failed delete
        // from throwing, so leftovers cannot fail a test.
        EngineFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(soundRoot, ec);
    }

    /// A silent 16-bit mono WAV of `seconds` at resource path `path` ("Sound/C1").
    void WriteSound(const std::string& path, float seconds) {
        // Two bytes a sample: 2 s gives 44100 samples and 88200 bytes. A fraction of a sample is
        // cut off.
        const uint32_t rate = 22050, samples = static_cast<uint32_t>(seconds * rate), bytes = samples * 2;
        auto file = soundRoot / (path + ".wav");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        // Copies the bytes as they lie in memory. WAV wants the low byte first, so this relies on
        // a little-endian machine.
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes: the 44 bytes of header count as 36, plus
        // the samples.
        u32(36 + bytes);
        out.write("WAVEfmt ", 8);
        // A format block of 16 bytes follows: PCM, one channel, the sample rate, 44100 bytes a
        // second, 2 bytes a frame, 16 bits a sample.
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(bytes);
        std::vector<char> zeros(bytes, 0);
        out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }

    /// A popup of type T with `panelCount` panels (its own and children), a "CloseButton" and
    /// a full-screen background listener, built as one scene unit.
    template <class T>
    T* MakePopup(const std::string& name, int panelCount = 1) {
        eng::Runtime::BeginConstruction();
        eng::GameObject* go = eng::UIRoot::CreateChild(name);
        go->transform()->localPosition = {50, 50, 0};  // set-up centres it
        go->AddComponent<eng::UIPanel>();
        // Starts at 1 because the popup's own panel is the first, so a count of 2 adds one child.
        for (int i = 1; i < panelCount; ++i)
            eng::UIRoot::CreateChild(name + "_panel" + std::to_string(i), go->transform())
                ->AddComponent<eng::UIPanel>();
        auto* popup = go->AddComponent<T>();
        eng::GameObject* back = eng::UIRoot::CreateChild("Back", go->transform());
        back->AddComponent<eng::UISprite>()->SetDimensions(1280, 720);
        back->AddComponent<eng::UICollider>();
        popup->backCollider = back->AddComponent<eng::UIEventListener>();
        eng::GameObject* close = eng::UIRoot::CreateChild("CloseButton", go->transform());
        close->transform()->localPosition = {300, 200, 0};
        auto* spr = close->AddComponent<eng::UISprite>();
        spr->SetDimensions(80, 80);
        // The background covers this point too, so the button is raised to take the tap.
        spr->depth = 10;
        close->AddComponent<eng::UICollider>();
        popup->closeButton = close->AddComponent<eng::UIButton>();
        eng::Runtime::EndConstruction();
        return popup;
    }

    // Turns a place measured from the centre into screen pixels: {300, 200}, the close button,
    // becomes {940, 560}.
    static eng::Vector2 Screen(eng::Vector2 ref) { return {640 + ref.x, 360 + ref.y}; }
    void Tap(eng::Vector2 ref) {
        // Press and release each get their own input frame; fed into one, they would not be seen
        // as a press followed by a release.
        eng::Input::BeginFrame();
        eng::Input::FeedPointer(0, true, Screen(ref));
        StepFrames(1);
        eng::Input::BeginFrame();
        eng::Input::FeedPointer(0, false, Screen(ref));
        StepFrames(1);
    }
    void PressKey(eng::KeyCode k) {
        eng::Input::BeginFrame();
        eng::Input::FeedKey(k, true);
        StepFrames(1);
        eng::Input::BeginFrame();
        eng::Input::FeedKey(k, false);
        StepFrames(1);
    }
    /// What a restart keeps: the stored data only.
    void Restart() {
        RestartEngine();
        // The restarted engine knows neither the folder nor the old UI root. Popups made before
        // the restart must not be used after it.
        eng::Resources::AddRoot(soundRoot, true);
        root = eng::UIRoot::Ensure();
    }

    std::filesystem::path soundRoot;
    eng::UIRoot* root = nullptr;
};

}  // namespace frontend_test
