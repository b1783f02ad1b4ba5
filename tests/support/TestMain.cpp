#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app/SanitizerDefaults.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    eng::KeepSanitizerDefaults();
    // Tests never open a window or a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::Log::SetPrintLevel(eng::LogLevel::Error);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
