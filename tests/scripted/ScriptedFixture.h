#pragma once
// A scripted run of the real game: the state snapshots it writes into the test's folder, by name.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

class ScriptedFixture : public testing_support::EngineFixture {
protected:
    using Json = nlohmann::json;
    /// The snapshot `name` the script wrote (a discarded value when it did not).
    Json State(const std::string& name) const {
        std::ifstream in(dataDir / (name + ".json"));
        return Json::parse(in, nullptr, false);
    }
    /// Where the script's "state" command writes the snapshot `name`.
    std::string StatePath(const std::string& name) const { return (dataDir / (name + ".json")).string(); }
};
