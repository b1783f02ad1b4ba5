// Fuzzes the automation script reader with every command of the game registered: a text is
// refused with one short message, or read whole into commands that exist, with as many
// arguments as their form and values their own check accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GameScenes.h"
#include "platform/app/SanitizerDefaults.h"
#include "platform/app/ScriptCommands.h"
#include "platform/app/ScriptRunner.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::KeepSanitizerDefaults();                            // the leak suppressions for system libraries
    eng::Log::SetPrintLevel(static_cast<eng::LogLevel>(3));  // above Error: keep the fuzzer quiet
    RegisterGameScenes();
    eng::ScriptCommands::RegisterBuiltins();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::ScriptRunner runner;
    std::string error;
    if (!runner.Load("fuzz.txt", text, error)) {
        // One line naming the place; what it quotes of the input is cut short.
        if (error.empty() || error.size() > 600) __builtin_trap();
        return 0;
    }
    for (const eng::ScriptLine& line : runner.lines()) {
        const eng::ScriptCommand* command = eng::ScriptCommands::Find(line.command);
        if (!command || line.number < 1) __builtin_trap();
        if (line.args.size() != command->args.size()) __builtin_trap();
        if (command->check && !command->check(line.args).empty()) __builtin_trap();
    }
    return 0;
}
