#pragma once
// The real editor scene, headless, without the live solvability readout (its own tests start
// it where they need it), with the layout file in the test's data folder.
#include <filesystem>

#include "data/BlockData.h"
#include "editor/MapToolManager.h"
#include "platform/core/Math.h"
#include "support/EngineFixture.h"

class MapToolFixture : public testing_support::EngineFixture {
public:
    /// A plain block of `kind` at (x, y) turned `deg`.
    static BlockData Block(float x, float y, BLOCK_STATE kind, float deg = 0);

protected:
    void SetUp() override;
    void TearDown() override;

    /// Loads the editor scene and runs its first frame.
    MapToolManager* Load();
    MapToolManager* tool() const { return MapToolManager::Instance; }

    /// Screen point of a world point through the main camera.
    eng::Vector2 ScreenOf(eng::Vector3 world) const;
    /// Presses at `from`, drags to `to` in a few steps and releases (screen pixels).
    void Drag(eng::Vector2 from, eng::Vector2 to);
    /// Steps frames until `done` or `seconds` of game time passed; false on time-out.
    bool RunUntil(const std::function<bool()>& done, float seconds);

    std::filesystem::path saveFile;
};
