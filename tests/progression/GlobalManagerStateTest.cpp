// The `progress` block that automation scripts and tests read from the state snapshot.
#include <gtest/gtest.h>

#include "platform/app/StateSnapshot.h"
#include "progression/GlobalManager.h"
#include "support/EngineFixture.h"

// Checks that the state snapshot gains a progress block only after Init, and that the block then
// shows current values.
class GlobalManagerStateTest : public testing_support::EngineFixture {};

TEST_F(GlobalManagerStateTest, SnapshotCarriesProgressOnceInitialised) {
    GlobalManager* gm = GlobalManager::Instance();
    // The instance already exists here, so creating it is not enough to publish the block.
    EXPECT_EQ(eng::StateSnapshot::Build().find("\"progress\""), std::string::npos);
    gm->Init();
    gm->ReceiveCoin(120);
    gm->SetHaptic();
    std::string state = eng::StateSnapshot::Build();
    // Also fixes the order of the first two fields, because the search matches raw text.
    EXPECT_NE(state.find("{\"SelectLevel\":0,\"totalGold\":120,"), std::string::npos) << state;
    EXPECT_NE(state.find("\"isHaptic\":false"), std::string::npos) << state;
    EXPECT_NE(state.find("\"clearDatas\":[{"), std::string::npos) << state;
    EXPECT_NE(state.find("\"SkinInfo\":{"), std::string::npos) << state;
}
