// Every resource the game can ask for exists and loads: the names the code builds from the data
// tables (skins, block kinds, sounds), the fixed sprite names the screens use, and whatever the
// registered templates and scenes load when they are built and run.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "GameScenes.h"
#include "data/BlockKinds.h"
#include "data/Enums.h"
#include "data/JsonDataManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/render/Atlas.h"
#include "platform/render/Material.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "shell/SoundManager.h"
#include "support/EngineFixture.h"

namespace {

// The pattern must hold exactly one integer conversion, since value is the only argument passed.
// snprintf cuts the result at 127 characters, so a longer name would come back shortened and then
// be reported as missing.
std::string Fmt(const char* pattern, int value) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, value);
    return buf;
}

// One item to a line, so a failed expectation prints a readable list. An empty list gives an empty
// string.
std::string Lines(const std::vector<std::string>& items) {
    std::string all;
    for (const auto& m : items) all += m + "\n";
    return all;
}

// Sets, because several skins or block states can lead to the same name: each resource is then
// loaded and reported once, in sorted order.
struct Wanted {
    std::set<std::string> materials, physicMaterials, textures, sprites, sounds, texts;
};

// Names built from the skin table, as the cannon, ball, basket, shop and reward screens do.
void AddSkinNames(Wanted& w) {
    // These names carry no index, so they are wanted whatever the skin table holds.
    w.materials.insert({"Material/Ball/Ball", "Material/Basket/Goal", "Material/Cannon/Head/imgame_image_cannon00-1",
                        "Material/Cannon/Body/imgame_image_cannon00-2"});
    w.sprites.insert({"imgame_image_ball00-1", "ingame_imagne_gaol"});
    for (const auto& [id, skin] : JsonDataManager::Instance()->SkinDic) {
        int i = skin.index;
        // The item number decides which name patterns apply, and the index fills them in. There is
        // no default branch: an item outside 0 to 4 adds no names and so is not checked here.
        switch (skin.item) {
            case 0:
                w.materials.insert(Fmt("Material/Ball/imgame_image_ball01-%d", i));
                w.sprites.insert(Fmt("imgame_image_ball01-%d", i));
                break;
            case 1:
                w.materials.insert(Fmt("Material/Ball/imgame_image_ball02-%d", i));
                w.sprites.insert(Fmt("imgame_image_ball02-%d", i));
                break;
            case 2:
                w.materials.insert(Fmt("Material/Basket/Goal_%d", i));
                w.sprites.insert(Fmt("ingame_imagne_gaol_%d", i));
                break;
            case 3:
                // Here the index is padded to two digits: 4 gives cannon03_04-1. The ball and
                // basket patterns use the bare number, so the two forms can't be swapped.
                w.materials.insert(Fmt("Material/Cannon/Head/imgame_image_cannon03_%02d-1", i));
                w.materials.insert(Fmt("Material/Cannon/Body/imgame_image_cannon03_%02d-2", i));
                break;
            case 4:
                // The 0 before the number is part of the text, not padding: index 3 gives
                // background03, while index 10 would give background010.
                w.textures.insert(Fmt("Bg/background0%d", i));
                w.sprites.insert(Fmt("skin_image_BG0%d", i));
                break;
        }
    }
}

void AddTableNames(Wanted& w) {
    // A block kind's row names its look, its physic material and its touch sound.
    for (const BlockKind& k : BlockKinds::All()) {
        if (k.look) w.materials.insert(k.look);
        if (k.physicMaterial) w.physicMaterials.insert(k.physicMaterial);
        if (k.sound) w.sounds.insert(std::string("Sound/") + k.sound);
    }
    for (int n = 0; n <= 7; ++n) w.materials.insert(BlockKinds::kTargetColourLook + std::to_string(n));
    for (const auto& e : EnumEntries(EFFECT_SOUND_TYPE{})) {
        std::string file = SoundManager::EffectFileName(e.value);
        if (!file.empty()) w.sounds.insert("Sound/" + file);
    }
    for (const auto& e : EnumEntries(BGM_SOUND_TYPE{}))
        for (int draw : {1, 2}) {
            std::string file = SoundManager::BGMFileName(e.value, [draw] { return draw; });
            if (!file.empty()) w.sounds.insert("Sound/BGM/" + file);
        }
    for (const char* t : {"JsonData/MapTable", "JsonData/LevelInfo", "JsonData/SkinInfo", "JsonData/CookieRewardInfo",
                          "JsonData/BallTrailInfo", "JsonData/TrailPresetInfo", "JsonData/WorldInfo"})
        w.texts.insert(t);
    // Fixed sprite names of the screens.
    for (const char* s : {"total_image_FC0", "total_image_FC1", "stage_btn_stage0", "stage_btn_stage1",
                          "stage_btn_stage2", "total_btn_00", "total_btn_02", "skin_Image_candy", "skin_Image_SC",
                          "skin_Image_basket", "skin_Image_cannon", "skin_Image_BG", "stagereward_image_BG0",
                          "stagereward_image_BG0-1", "stagereward_image_CG0", "stagereward_image_CG0-1"})
        w.sprites.insert(s);
    for (int d = 0; d <= 9; ++d) w.sprites.insert(Fmt("GP_0_%d", d));
    // Each world's scenery, badge and props; the banner and card they share.
    for (const WorldInfo& world : JsonDataManager::Instance()->worlds.All()) {
        w.textures.insert(world.scenery);
        w.sprites.insert(world.badge);
        for (const WorldProp& p : world.props) w.sprites.insert(p.sprite);
    }
    w.sprites.insert("world_banner");
    for (int s = 0; s <= 5; ++s) w.sprites.insert(Fmt("setting_btn_%d", s));
}

// Adds a headless render device to the engine fixture, and a way to read load failures out of the
// captured log.
class ResourceCoverageTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::RenderConfig config;
        config.headless = true;
        // A fatal failure in SetUp keeps the test body from running, so no test loads textures or
        // materials without a device.
        ASSERT_TRUE(eng::RenderDevice::Init(config));
    }
    void TearDown() override {
        // The base is torn down first, so its cleanup still runs with the render device in place.
        EngineFixture::TearDown();
        eng::RenderDevice::Shutdown();
    }
    // Picks failures by their text as well as their level: an Error line counts whatever it says,
    // and a line of another level counts if it contains "not found", in exactly that case. A
    // loader that words its warning differently would go unnoticed here.
    std::vector<std::string> Missing() const {
        std::vector<std::string> out;
        for (const auto& [level, line] : logLines)
            if (level == eng::LogLevel::Error || line.find("not found") != std::string::npos) out.push_back(line);
        return out;
    }
};

}  // namespace

TEST_F(ResourceCoverageTest, EveryNameBuiltFromTheTablesLoads) {
    // The tables must be loaded before AddSkinNames walks SkinDic. With an empty table that loop
    // would add nothing, and the skins would pass unchecked.
    JsonDataManager::Instance()->OnLoadJsonData();
    ASSERT_GT(JsonDataManager::Instance()->SkinDic.Count(), 0u);
    Wanted w;
    AddSkinNames(w);
    AddTableNames(w);
    // Failures are gathered instead of asserted one at a time, so a single run names everything
    // that is missing.
    std::vector<std::string> missing;
    for (const auto& m : w.materials)
        if (!eng::Material::Load(m)) missing.push_back("material " + m);
    for (const auto& m : w.physicMaterials)
        if (!eng::PhysicMaterial::Load(m)) missing.push_back("physic material " + m);
    for (const auto& t : w.textures)
        if (!eng::Texture::Load(t)) missing.push_back("texture " + t);
    for (const auto& s : w.sprites)
        if (!eng::Atlas::FindSprite(s)) missing.push_back("sprite " + s);
    for (const auto& s : w.sounds)
        if (!eng::AudioClip::Load(s)) missing.push_back("sound " + s);
    for (const auto& t : w.texts)
        if (!eng::Resources::LoadText(t)) missing.push_back("text " + t);
    EXPECT_TRUE(missing.empty()) << Lines(missing);
    // Guards against an empty pass: if the name builders returned next to nothing, the missing
    // list would be empty too.
    EXPECT_GT(w.materials.size() + w.sprites.size() + w.sounds.size(), 100u);
}

TEST_F(ResourceCoverageTest, TemplatesAndScenesFindEverythingTheyLoad) {
    RegisterGameScenes();
    // The lower bounds keep the loops below from passing because there was nothing to loop over.
    EXPECT_GE(eng::Templates::Names().size(), 6u);
    EXPECT_GE(eng::SceneManager::SceneNames().size(), 2u);
    for (const auto& name : eng::Templates::Names()) {
        eng::GameObject* obj = eng::Templates::Instantiate(name);
        EXPECT_NE(obj, nullptr) << name;
        // Destroyed at once, so the objects of one template are gone before the next one is built.
        if (obj) eng::Runtime::DestroyImmediate(obj);
    }
    for (const auto& scene : eng::SceneManager::SceneNames()) {
        ASSERT_TRUE(eng::SceneManager::LoadSceneImmediate(scene));
        StepFrames(90);  // long enough for start-up sequences to load what they show
    }
    // A failed load inside a template or scene returns nothing to this test, so the log is the
    // evidence. It is read once, after both loops, and covers them together.
    auto missing = Missing();
    EXPECT_TRUE(missing.empty()) << Lines(missing);
}
