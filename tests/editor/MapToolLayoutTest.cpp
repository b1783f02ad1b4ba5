// Saving and loading layouts: round trips, the shipped level file unchanged byte for byte, a
// kill during a save, malformed files with their line, loading a missing map, undo and redo.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "MapToolFixture.h"
#include "data/JsonDataManager.h"
#include "editor/Ball_mt.h"
#include "editor/Cannon_mt.h"
#include "editor/Goal_mt.h"
#include "editor/LayoutFile.h"
#include "editor/ReplaceMapPopup.h"
#include "objects/BlockBase.h"
#include "objects/CookieObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/device/Device.h"
#include "platform/storage/JsonUtility.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "shell/PopupManager.h"
#include "support/KilledChild.h"

namespace fs = std::filesystem;

using eng::Vector3;

namespace {

// A file that cannot be read gives an empty string, so a missing file shows up as a failed
// comparison or parse in the test that asked for it.
std::string Slurp(const std::filesystem::path& p) { return eng::ReadFile(p).value_or(""); }

// Binary mode keeps the line ends as given, which the byte comparisons and line numbers in these
// tests depend on. The stream closes on return, so the text is written out before the caller goes
// on.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Blocks in a fixed mix: plain, rail, rotate, gate, rail; and two cookies.
void PlaceMixedLayout(MapToolManager* t) {
    t->MakeBlock(MapToolFixture::Block(-0.6f, 0.1f, BLOCK_STATE::TARGET, 30));
    RailBlockData rail;
    rail.rot = eng::Quaternion::Euler(0, 0, 20);
    rail.state = BLOCK_STATE::BLOCK_HIGH;
    rail.railAngle = 45;
    rail.railLength = 500;
    rail.moveTime = 0.8f;
    BlockData railAt = MapToolFixture::Block(0.2f, 0.4f, BLOCK_STATE::BLOCK_RAIL);
    t->MakeBlock(railAt, rail);
    RotateBlockData rotor;
    rotor.axis = ROTATE_AXIS::EDGE;
    rotor.rotateTime = 3;
    t->MakeBlock(MapToolFixture::Block(0.6f, -0.2f, BLOCK_STATE::BLOCK_ROTATE, 10), rotor);
    t->MakeBlock(MapToolFixture::Block(-0.2f, -0.5f, BLOCK_STATE::BLOCK_GATE));
    // The same rail value serves both rails and only the angle differs, 45 for the first and 90
    // for the second. That makes the two distinguishable when a test checks that rails keep their
    // placing order.
    rail.railAngle = 90;
    railAt.pos = {1.0f, 0.3f, 0};
    t->MakeBlock(railAt, rail);
    for (int i = 0; i < 2; ++i) {
        t->AddCookieEvent(nullptr);
        t->cookies.back()->transform()->SetPosition({0.3f * i, 0.7f, 0});
    }
    t->goal->sizeWidth = 0.22f;
}

}  // namespace

TEST_F(MapToolFixture, SaveThenLoadGivesTheSameLayout) {
    MapToolManager* t = Load();
    t->SaveIndex = 77;
    PlaceMixedLayout(t);
    // Taken before the save and kept as the reference: both the reloaded scene and the entry on
    // disk are compared with it.
    const MapTableInfo placed = t->CurrentLayout();
    ASSERT_EQ(placed.RailBlocks.size(), 2u);
    ASSERT_EQ(placed.RotateBlocks.size(), 1u);
    EXPECT_EQ(placed.RailBlocks[0].railAngle, 45);  // in placing order
    EXPECT_EQ(placed.RailBlocks[1].railAngle, 90);
    ASSERT_TRUE(t->SaveLayout()) << t->status();

    // The scene is emptied and the emptiness checked first, so that whatever the comparison finds
    // later must have come from the load and not from pieces left standing.
    t->ClearMap();
    StepFrames(1);
    EXPECT_TRUE(t->blocks.empty());
    ASSERT_TRUE(t->LoadLayout()) << t->status();
    StepFrames(1);
    EXPECT_EQ(t->CurrentLayout(), placed);
    // Names are numbered from 0 by position in their list, so the fifth block is Block_4 and the
    // second cookie Cookie_1. Loading has to give the same numbering as placing by hand.
    EXPECT_EQ(t->blocks[4]->gameObject()->name, "Block_4");
    EXPECT_EQ(t->cookies[1]->gameObject()->name, "Cookie_1");

    // The file holds every shipped layout and this one, last.
    SerializableDictionary<int, MapTableInfo> onDisk;
    ASSERT_TRUE(eng::JsonUtility::FromJson(Slurp(saveFile), onDisk));
    int last = 0;
    // Iteration runs in insertion order, so the key left over after the loop is that of the last
    // entry in the file.
    for (const auto& [key, layout] : onDisk) last = key;
    EXPECT_EQ(last, 77);
    EXPECT_EQ(*onDisk.Find(77), placed);
}

TEST_F(MapToolFixture, ShippedLevelsLoadedAndSavedUnchangedAreByteIdentical) {
    const auto shipped = eng::Resources::Resolve(JsonDataManager::kMapTable, {".json"});
    ASSERT_TRUE(shipped);
    const std::string original = Slurp(*shipped);
    const auto copy = dataDir / "MapTable.json";
    Write(copy, original);
    // Loading and saving are pointed at a copy in the test's folder, so the shipped file is only
    // read.
    JsonDataManager::Instance()->SetSaveFilePath(copy);
    MapToolManager* t = Load();
    SerializableDictionary<int, MapTableInfo> table;
    ASSERT_TRUE(eng::JsonUtility::FromJson(original, table));
    // The keys come from a table parsed separately here, so the loop does not walk the manager's
    // own table while loads and saves work on it. Each save goes over the same copy and the whole
    // file is compared each time, so a change to one map is reported under the key that caused it.
    for (const auto& [key, layout] : table) {
        t->SaveIndex = key;
        ASSERT_TRUE(t->LoadLayout()) << t->status();
        StepFrames(1);
        ASSERT_TRUE(t->SaveLayout()) << t->status();
        ASSERT_EQ(Slurp(copy), original) << "map " << key << " changed on a save without edits";
    }
}

TEST_F(MapToolFixture, SOnAFreshEditorAsksBeforeEmptyingAMapWithBlocks) {
    const auto shipped = eng::Resources::Resolve(JsonDataManager::kMapTable, {".json"});
    ASSERT_TRUE(shipped);
    const std::string original = Slurp(*shipped);
    Write(saveFile, original);
    SerializableDictionary<int, MapTableInfo> before;
    ASSERT_TRUE(eng::JsonUtility::FromJson(original, before));
    ASSERT_FALSE(before.Find(1)->Blocks.empty());
    MapToolManager* t = Load();
    ASSERT_TRUE(t->blocks.empty());
    auto pressS = [&] {
        eng::Input::BeginFrame();
        eng::Input::FeedKey(eng::KeyCode::S, true);
        StepFrames(1);
        eng::Input::BeginFrame();
        eng::Input::FeedKey(eng::KeyCode::S, false);
        StepFrames(1);
    };
    auto asked = [] {
        return PopupManager::Instance()->OpenPopupNames() == std::vector<std::string>{"ReplaceMapPopup"};
    };
    auto click = [&](const char* name) {
        eng::GameObject* button = eng::GameObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(eng::UICamera::SimulateClick(button)) << name;
        StepFrames(1);
    };

    pressS();
    ASSERT_TRUE(asked());
    EXPECT_EQ(t->replacePopup->question->text, "Replace map 1 with an empty map?");
    EXPECT_EQ(Slurp(saveFile), original);
    pressS();  // the question stands; a second key does not save past it
    EXPECT_EQ(Slurp(saveFile), original);
    click("NoButton");
    EXPECT_FALSE(asked());
    EXPECT_EQ(Slurp(saveFile), original);

    pressS();
    ASSERT_TRUE(asked());
    click("YesButton");
    EXPECT_FALSE(asked());
    SerializableDictionary<int, MapTableInfo> after;
    ASSERT_TRUE(eng::JsonUtility::FromJson(Slurp(saveFile), after)) << t->status();
    ASSERT_NE(after.Find(1), nullptr);
    EXPECT_TRUE(after.Find(1)->Blocks.empty());
    EXPECT_EQ(*after.Find(2), *before.Find(2));
    EXPECT_NE(t->status().find("Saved map 1"), std::string::npos) << t->status();
}

TEST(ReplaceMapQuestion, KoreanTakesTheParticleOfTheNumberAsRead) {
    const std::string was = eng::Device::Language();
    eng::Device::SetLanguage("ko");
    EXPECT_EQ(ReplaceMapPopup::Question(1), "맵 1을 빈 맵으로 바꿀까요?");
    EXPECT_EQ(ReplaceMapPopup::Question(2), "맵 2를 빈 맵으로 바꿀까요?");
    EXPECT_EQ(ReplaceMapPopup::Question(10), "맵 10을 빈 맵으로 바꿀까요?");
    EXPECT_EQ(ReplaceMapPopup::Question(-5), "맵 -5를 빈 맵으로 바꿀까요?");
    eng::Device::SetLanguage(was);
}

TEST_F(MapToolFixture, KilledDuringSaveLeavesTheOldOrTheNewFileWhole) {
    // Two versions of the table, each of a good size; the child saves them in turn.
    JsonDataManager* data = JsonDataManager::Instance();
    // The table is loaded before the large entry is added, so the saves under test write the
    // loaded layouts along with it.
    data->OnLoadJsonData();
    MapTableInfo big;
    for (int i = 0; i < 400; ++i) big.Blocks.push_back(Block(0.001f * i, 0.5f, BLOCK_STATE::BLOCK_MIDDLE));
    std::string versions[2];
    for (int v = 0; v < 2; ++v) {
        // Both versions use key 900 and differ only in Stage, 900 or 901. The saved text of each
        // is kept as one of the two contents allowed after a kill, and they must differ or the
        // check could not tell them apart.
        big.Stage = 900 + v;
        data->mapDic.Set(900, big);
        data->OnSaveJsonData();
        versions[v] = Slurp(saveFile);
    }
    ASSERT_NE(versions[0], versions[1]);
    // A fixed seed repeats the same series of delays on each run. They range from 0 to 20000
    // microseconds, so the kills are spread over different moments of the saving loop.
    std::mt19937 rng(18);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int oldWhole = 0, newWhole = 0;
    for (int kill = 0; kill < 60; ++kill) {
        auto run = testing_support::RunAndKill(
            [&](int fd) {
                // The child saves without end, even rounds writing Stage 900 and odd rounds 901,
                // and reports a round only after its save has returned. It can end by itself only
                // through exit code 4, a failed save, or 5, a failed report, and the parent treats
                // either as a test failure. Using _exit keeps the forked child from running the
                // parent's exit handlers.
                for (int i = 0;; ++i) {
                    big.Stage = 900 + (i % 2);
                    data->mapDic.Set(900, big);
                    if (!data->OnSaveJsonData()) ::_exit(4);
                    if (::write(fd, &i, sizeof i) != sizeof i) ::_exit(5);
                }
            },
            delayUs(rng));
        ASSERT_TRUE(run.ok) << "the saving child ended by itself with " << run.exitStatus;
        // The file may be one save ahead of the last report, because a kill can fall between the
        // save and the write to fd. Either whole version is therefore accepted.
        const std::string now = Slurp(saveFile);
        ASSERT_TRUE(now == versions[0] || now == versions[1]) << "torn save after kill " << kill;
        (now == versions[run.lastReported % 2] ? oldWhole : newWhole)++;
    }
    EXPECT_GT(oldWhole + newWhole, 0);
}

TEST(LayoutFileFaults, SayWhichLineAndWhy) {
    struct Case {
        const char* what;
        std::string text;
        int line;
        const char* reason;
    };
    const std::string head = "{\"keys\":[1,2],\n\"values\":[\n";
    const Case cases[] = {
        {"syntax", head + "{\"Stage\":1},\n{\"Stage\":2,,}\n]}", 4, "syntax error"},
        {"truncated", head + "{\"Stage\":1},\n{\"Stage\":2,\"Blocks\":[{\"pos\":", 4, "unexpected end"},
        {"wrong type", head + "{\"Stage\":1},\n{\"Stage\":2,\n\"Blocks\":[{\"state\":\"high\"}]}\n]}", 5,
         "values[1].Blocks[0].state"},
        {"unpaired rail", head + "{\"Stage\":1},\n{\"Stage\":2,\"Blocks\":[{\"state\":10}]}\n]}", 4,
         "layout 2: 1 rail blocks"},
        {"key count", "{\"keys\":[1,2,3],\n\"values\":[{}]}", 1, "3 keys and 1 values"},
    };
    for (const Case& c : cases) {
        LayoutFileResult r = LayoutFile::Parse(c.text);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.line, c.line) << c.what << ": " << r.reason;
        // Only a part of the reason is compared, so the wording around it may change. The table
        // must be empty even where the first layout was sound: a failed parse hands out no partial
        // result.
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.what << ": " << r.reason;
        EXPECT_TRUE(r.table.empty()) << c.what;
    }
    // The same head with two sound layouts parses, which shows that the failures above come from
    // the faults and not from the head.
    EXPECT_TRUE(LayoutFile::Parse(head + "{\"Stage\":1},\n{\"Stage\":2}\n]}").ok);
}

TEST_F(MapToolFixture, MalformedSaveFileIsReportedAndChangesNothing) {
    MapToolManager* t = Load();
    t->MakeBlock(Block(0.1f, 0.1f, BLOCK_STATE::TARGET));
    // The value after dir is missing on the third line, the line the status has to name together
    // with the file.
    const std::string broken = "{\"keys\":[1],\n\"values\":[\n{\"Stage\":1,\"dir\":}\n]}";
    Write(saveFile, broken);
    EXPECT_FALSE(t->LoadLayout());
    EXPECT_NE(t->status().find("save.txt line 3"), std::string::npos) << t->status();
    EXPECT_EQ(t->blocks.size(), 1u);
    EXPECT_FALSE(t->SaveLayout());  // the designer's file is not overwritten
    EXPECT_EQ(Slurp(saveFile), broken);
}

// A save file that is a pipe, a link (the data folder's save.txt is the game's own name) or
// larger than a layout file can be: the editor says why, waits for nothing, and writes nothing.
TEST_F(MapToolFixture, ASaveFileThatIsNoPlainLayoutFileIsRefused) {
    MapToolManager* t = Load();
    t->MakeBlock(Block(0.1f, 0.1f, BLOCK_STATE::TARGET));
    struct Case {
        std::function<void()> plant;
        const char* reason;
    };
    const fs::path elsewhere = dataDir / "elsewhere.txt";
    const Case cases[] = {
        {[&] { ASSERT_EQ(::mkfifo(saveFile.c_str(), 0600), 0); }, "is a named pipe, not a plain file"},
        {[&] { fs::create_symlink(elsewhere, saveFile); }, "is a link, not a plain file"},
        {[&] {
             std::ofstream{saveFile};
             fs::resize_file(saveFile, (std::uintmax_t{16} << 20) + 1);
         },
         "is larger than 16 MB, the limit for it"},
    };
    for (const Case& c : cases) {
        fs::remove(saveFile);
        c.plant();
        EXPECT_FALSE(t->LoadLayout());
        EXPECT_NE(t->status().find(c.reason), std::string::npos) << t->status();
        EXPECT_FALSE(t->SaveLayout());
        EXPECT_NE(t->status().find("nothing was saved"), std::string::npos) << t->status();
        EXPECT_FALSE(fs::exists(elsewhere));
    }
    EXPECT_EQ(t->blocks.size(), 1u);
}

TEST_F(MapToolFixture, LoadingAMissingMapClearsBlocksAndCookiesAndKeepsTheRest) {
    MapToolManager* t = Load();
    t->MakeBlock(Block(0.1f, 0.1f, BLOCK_STATE::TARGET));
    t->AddCookieEvent(nullptr);
    t->cannon->transform()->SetPosition({-0.9f, -0.8f, 0});
    t->goal->SetGoalItem({0.7f, -0.99f, 0}, 0.2f, 0.25f);
    // No layout has this key. The load returns false and still empties the block and cookie lists,
    // while the cannon and goal stay where they were put.
    t->SaveIndex = 4321;
    EXPECT_FALSE(t->LoadLayout());
    StepFrames(1);
    EXPECT_TRUE(t->blocks.empty());
    EXPECT_TRUE(t->cookies.empty());
    EXPECT_EQ(t->cannon->transform()->position(), (Vector3{-0.9f, -0.8f, 0}));
    EXPECT_EQ(t->goal->transform()->position(), (Vector3{0.7f, -0.99f, 0}));
    EXPECT_FLOAT_EQ(t->goal->sizeHeight, 0.25f);
}

TEST_F(MapToolFixture, LoadedCannonSideIsKeptWhenSavedAgain) {
    MapToolManager* t = Load();
    JsonDataManager* data = JsonDataManager::Instance();
    MapTableInfo right;
    right.Stage = 55;
    right.dir = CANNON_DIRECTION::RIGHT;
    right.BallPos = {1.6f, 0, 0};
    // The layout goes into the table in memory only; no save is needed before LoadLayout can find
    // it.
    data->mapDic.Set(55, right);
    t->SaveIndex = 55;
    ASSERT_TRUE(t->LoadLayout());
    // A cannon on the right side aims at 135 degrees after the load. The side must also come back
    // out of CurrentLayout, or saving again would turn the map round.
    EXPECT_FLOAT_EQ(t->angle, 135);
    EXPECT_EQ(t->cannon->direction, CANNON_DIRECTION::RIGHT);
    EXPECT_EQ(t->CurrentLayout().dir, CANNON_DIRECTION::RIGHT);
}

TEST_F(MapToolFixture, UndoAndRedoRestoreExactPositions) {
    MapToolManager* t = Load();
    t->MakeBlock(Block(0.123f, 0.456f, BLOCK_STATE::BLOCK_HIGH, 33));
    StepFrames(1);
    const Vector3 placed = t->blocks[0]->transform()->position();
    const eng::Quaternion turned = t->blocks[0]->transform()->rotation();
    // Drag sends several moves between press and release, yet the history must count them as a
    // single step. Otherwise one undo would stop partway along the path.
    Drag(ScreenOf(placed), ScreenOf({-0.5f, 0.2f, 0}));
    const Vector3 moved = t->blocks[0]->transform()->position();
    ASSERT_NE(moved, placed);
    t->AddCookieEvent(nullptr);
    StepFrames(1);
    ASSERT_EQ(t->history().undoSteps(), 3u);  // place, drag (one step), cookie

    ASSERT_TRUE(t->Undo());
    StepFrames(1);
    EXPECT_TRUE(t->cookies.empty());
    ASSERT_TRUE(t->Undo());
    StepFrames(1);
    ASSERT_EQ(t->blocks.size(), 1u);
    EXPECT_EQ(t->blocks[0]->transform()->position(), placed);
    EXPECT_EQ(t->blocks[0]->transform()->rotation(), turned);
    EXPECT_EQ(t->history().undoSteps(), 1u);  // undoing is not itself an edit

    ASSERT_TRUE(t->Redo());
    StepFrames(1);
    EXPECT_EQ(t->blocks[0]->transform()->position(), moved);
    // After the redo two steps are left to take back, the drag and then the placing. The next Undo
    // finds nothing and returns false.
    ASSERT_TRUE(t->Undo());
    ASSERT_TRUE(t->Undo());
    StepFrames(1);
    EXPECT_TRUE(t->blocks.empty());
    EXPECT_FALSE(t->Undo());
    // A new edit after undoing drops what could be redone.
    t->MakeBlock(Block(0, 0, BLOCK_STATE::TARGET));
    StepFrames(1);
    EXPECT_EQ(t->history().redoSteps(), 0u);
}

TEST_F(MapToolFixture, DeleteAndTurnTheBlockUnderThePointer) {
    MapToolManager* t = Load();
    t->MakeBlock(Block(0.3f, 0.3f, BLOCK_STATE::BLOCK_MIDDLE));
    t->MakeBlock(Block(-0.3f, 0.3f, BLOCK_STATE::TARGET));
    StepFrames(1);
    eng::Input::BeginFrame();
    // The pointer is moved with no button pressed, and a frame is stepped so the editor knows what
    // lies under it before the turn and the delete.
    eng::Input::FeedPointerMove(ScreenOf({0.3f, 0.3f, 0}));
    StepFrames(1);
    ASSERT_TRUE(t->RotateUnderPointer(15));
    EXPECT_NEAR(t->blocks[0]->transform()->rotation().eulerAngles().z, 15, 0.01f);
    ASSERT_TRUE(t->DeleteUnderPointer());
    // The list shrinks within the call, without a frame in between. The remaining block moves from
    // index 1 to index 0, hence the check of its kind.
    ASSERT_EQ(t->blocks.size(), 1u);
    EXPECT_EQ(t->blocks[0]->state, BLOCK_STATE::TARGET);
    StepFrames(1);
    // The delete was the latest edit, so one undo brings the block back.
    ASSERT_TRUE(t->Undo());
    StepFrames(1);
    EXPECT_EQ(t->blocks.size(), 2u);
}
