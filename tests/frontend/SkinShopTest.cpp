// The skin scene as the player meets it: the real scene, headless, on small skin tables and
// the real preference stores, driven by taps through the widget toolkit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "editor/BehaviourKinds.h"
#include "frontend/CandyBallNames.h"
#include "frontend/GotchaMachineItem.h"
#include "frontend/PlayScene.h"
#include "frontend/SkinManager.h"
#include "frontend/SkinScene.h"
#include "frontend/SkinSelectItem.h"
#include "gameplay/Ball.h"
#include "gameplay/CannonItem.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/GameScene.h"
#include "objects/GoalItem.h"
#include "objects/ObjectTemplates.h"
#include "platform/ads/AdConfig.h"
#include "platform/ads/VideoAdNetwork.h"
#include "platform/app/StateSnapshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/ProgressionFixture.h"
#include "progression/SavedKeys.h"
#include "services/AdsManager.h"
#include "services/GameServices.h"
#include "shell/TextToSprite.h"
#include "shell/VideoButton.h"

namespace {

// Opens the skin scene on chosen skin tables and gold, taps its objects by name, and compares what
// the widgets show with what GlobalManager and the preference stores hold. The usual order is to
// set the tables, start the manager, mark skins owned, and then load the scene, because the
// widgets are checked against the state present at loading. The manager keeps gold, ownership and
// equipped skins outside the scene, so they can be followed into the play scene and across a
// restart.
class SkinShopTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        SkinScene::Register();
    }

    /// A first run on a new data folder, for the next case of a table.
    void Fresh() {
        // The folder changes before the engine restarts and the store is opened on it afterwards,
        // so purchases from the previous case do not carry over. The log is emptied last;
        // otherwise an earlier "err 1" would satisfy the next case.
        dataDir = testing_support::MakeTempDir("skinshop");
        RestartEngine();
        WatchEvents();
        SkinScene::Register();
        ASSERT_TRUE(eng::PrefsDatabase::Shared().Open(dataDir));
        logLines.clear();
    }
    /// Skin tables with `balls` candy balls and one of everything else.
    void SetBalls(int balls) {
        // Balls get indices 0 to balls - 1 in category 0. The default ball has index -1 and is not
        // added here, so a page count must allow for one item more than the argument.
        std::vector<TableSkin> t;
        for (int i = 0; i < balls; ++i) t.push_back({0, i});
        for (int c : {2, 3, 1}) t.push_back({c, 0});
        for (int i = 0; i < 5; ++i) t.push_back({4, i});
        SetSkins(t);
    }
    /// Marks skins owned before the shop opens, as earlier play would have.
    void Own(int category, int index) {
        // The list must already be filled, so callers run Init or Start first. A category and
        // index that match no entry change nothing and raise no error. Saving puts the change in
        // the store as well as in memory.
        GlobalManager* gm = GlobalManager::Instance();
        for (SkinData& s : gm->SkinList.skinDatas)
            if (s.Category == category && s.Index == index) s.State = SKINSTATE::Get;
        gm->SaveSkinList();
    }
    // Gold is set after Start and before the scene loads, so the buttons and labels are built from
    // it. The load uses EXPECT because a fatal ASSERT cannot be used in a function that returns a
    // value; callers can get null when no SkinManager is found.
    SkinManager* Open(int gold = 0) {
        GlobalManager* gm = Start();
        gm->totalGold = gold;
        EXPECT_TRUE(eng::SceneManager::LoadSceneImmediate(SkinManager::kSceneName));
        StepFrames(1);
        return eng::GameObject::FindObjectOfType<SkinManager>();
    }
    /// A tap on the clickable object `name`; false when there is none to tap (hidden, disabled).
    bool Click(const std::string& name) {
        eng::GameObject* go = eng::UICamera::FindClickable(name);
        if (!go || !eng::UICamera::SimulateClick(go)) return false;
        StepFrames(1);
        return true;
    }
    // False covers both a disabled button and a hidden one, including one hidden through its
    // parent.
    static bool On(eng::UIButton* b) { return b->isEnabled() && b->gameObject()->activeInHierarchy(); }
    // Searches the items of every category, not just the one on show, and returns null when the
    // pair has no item.
    static SkinSelectItem* Item(SkinManager* m, int category, int index) {
        for (SkinSelectItem* i : m->AllCategoryItems)
            if (i->data->Category == category && i->data->Index == index) return i;
        return nullptr;
    }
    static int Shown(SkinManager* m) {
        int n = 0;
        // Items on other pages stay in the list but are inactive, so the count is that of the
        // visible page.
        for (SkinSelectItem* i : m->CurrentCategoryItems) n += i->gameObject()->activeInHierarchy() ? 1 : 0;
        return n;
    }
    static int OwnedBalls() {
        int n = 0;
        // The index test leaves out the default ball, which is owned from the start. A new profile
        // therefore counts 0, and one draw makes it 1.
        for (const SkinData& s : GlobalManager::Instance()->SkinList.skinDatas)
            n += (s.Category == 0 && s.Index >= 0 && s.State == SKINSTATE::Get) ? 1 : 0;
        return n;
    }
};

TEST_F(SkinShopTest, PagesOfNineShowTheirArrowsAndStopAtTheEnds) {
    struct Case {
        int balls;  // the candy page also holds the default ball
        bool arrows;
        int lastPage, shownOnLast;
    };
    for (Case c : {Case{7, false, 0, 8}, Case{8, true, 0, 9}, Case{9, true, 1, 1}, Case{12, true, 1, 4}}) {
        SCOPED_TRACE(c.balls);
        SetBalls(c.balls);
        SkinManager* m = Open();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->SkinPageArrows->activeSelf(), c.arrows);
        EXPECT_EQ(Shown(m), std::min(9, c.balls + 1));
        EXPECT_FALSE(On(m->prevSkinButton.get()));
        EXPECT_EQ(On(m->nextSkinButton.get()), c.lastPage > 0);
        if (c.lastPage > 0) {
            EXPECT_TRUE(Click("NextSkinButton"));
            EXPECT_EQ(m->skinPage, 1);
            EXPECT_EQ(Shown(m), c.shownOnLast);
            EXPECT_FALSE(m->nextSkinButton->isEnabled());
            EXPECT_TRUE(m->prevSkinButton->isEnabled());
        }
        // A page past the end is refused and the page stays.
        const int page = m->skinPage;
        m->SetSkinPage(page + 1);
        EXPECT_TRUE(Logged("err 1"));
        EXPECT_EQ(m->skinPage, page);
        EXPECT_EQ(Shown(m), c.shownOnLast);
        Fresh();
    }
}

TEST_F(SkinShopTest, CategoriesStepFromCandyToBackgroundsAndNoFurther) {
    SetBalls(3);
    SkinManager* m = Open();
    EXPECT_FALSE(Click("PrevButton"));  // off on the first category
    const char* titles[] = {"skin_Image_candy", "skin_Image_SC", "skin_Image_basket", "skin_Image_cannon",
                            "skin_Image_BG"};
    for (int c = 1; c <= 4; ++c) {
        ASSERT_TRUE(Click("NextButton")) << c;
        EXPECT_EQ(m->CategoryIndex, c);
        EXPECT_EQ(m->CurrentCategory->spriteName, titles[c]);
        EXPECT_EQ(m->GotchaObject->activeSelf(), false);
        EXPECT_TRUE(m->CurrentObject->activeSelf());
    }
    EXPECT_FALSE(Click("NextButton"));  // past the backgrounds is impossible
    EXPECT_EQ(m->CategoryIndex, 4);
    EXPECT_EQ(Shown(m), 5);
    for (int c = 3; c >= 0; --c) ASSERT_TRUE(Click("PrevButton")) << c;
    EXPECT_EQ(m->CategoryIndex, 0);
    EXPECT_FALSE(On(m->prevButton.get()));
    EXPECT_TRUE(m->GotchaObject->activeSelf());
    EXPECT_EQ(m->CurrentCategory->spriteName, titles[0]);
}

TEST_F(SkinShopTest, ALockedCardSaysWhereItsSkinComesFrom) {
    SetBalls(3);
    SkinManager* m = Open();
    // Category -> where its locked skins are won (backgrounds are never locked).
    const char* from[] = {"From the capsule machine", "From fortune cookies", "From skin gifts", "From skin gifts"};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        SkinSelectItem* locked = Item(m, c, 0);
        ASSERT_NE(locked, nullptr);
        EXPECT_EQ(locked->data->State, SKINSTATE::Lock);
        EXPECT_TRUE(locked->CoverSpr->gameObject()->activeSelf());
        EXPECT_TRUE(locked->lockHint->gameObject()->activeSelf());
        EXPECT_EQ(locked->lockHint->text, from[c]);
    }
    EXPECT_TRUE(Item(m, 0, 0)->lockHint->gameObject()->activeInHierarchy());  // on the page shown
    // An owned skin shows no cover, so no hint.
    EXPECT_FALSE(Item(m, 0, -1)->lockHint->gameObject()->activeInHierarchy());
}

TEST_F(SkinShopTest, OnlyOwnedSkinsEquipAndThePlaySceneWearsThem) {
    // The real tables, so the play scene can build its first level.
    JsonDataManager::Instance()->SetTextSource([](const std::string& p) { return eng::Resources::LoadText(p); });
    GlobalManager* gm = GlobalManager::Instance();
    gm->Init();
    Own(0, 3);
    Own(2, 1);
    Own(3, 2);
    ASSERT_TRUE(eng::SceneManager::LoadSceneImmediate(SkinManager::kSceneName));
    StepFrames(1);
    SkinManager* m = eng::GameObject::FindObjectOfType<SkinManager>();
    const CurrentSkinInfo before = gm->SkinInfo;

    EXPECT_TRUE(Click("Skin_0_4"));  // locked: the tap does nothing
    EXPECT_EQ(gm->SkinInfo, before);
    EXPECT_TRUE(Item(m, 0, 4)->CoverSpr->gameObject()->activeSelf());

    EXPECT_TRUE(Click("Skin_0_3"));
    EXPECT_EQ(gm->SkinInfo.BallSkin.Index, 3);
    EXPECT_EQ(Item(m, 0, 3)->bgSpr->spriteName, "total_btn_02");
    EXPECT_EQ(Item(m, 0, -1)->bgSpr->spriteName, "total_btn_00");
    Click("NextButton");
    Click("NextButton");
    EXPECT_TRUE(Click("Skin_2_1"));
    EXPECT_EQ(m->goal->skinPath(), "Material/Basket/Goal_1");
    Click("NextButton");
    EXPECT_TRUE(Click("Skin_3_2"));
    EXPECT_EQ(m->cannon->headMesh->material, eng::Material::Load(CannonItem::HeadMaterialPath(2)));
    EXPECT_EQ(gm->SkinInfo.CannonSkin.Index, 2);

    BehaviourKinds::Register();

    RegisterObjectTemplates();
    PlayScene::Register();
    ASSERT_TRUE(eng::SceneManager::LoadSceneImmediate(GameScene::kSceneName));
    StepFrames(2);
    GameMainManager* game = GameMainManager::Instance;
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->ball->mesh->material, eng::Material::Load("Material/Ball/imgame_image_ball01-3"));
    EXPECT_EQ(game->goal->skinPath(), "Material/Basket/Goal_1");
    EXPECT_EQ(game->cannon->headMesh->material, eng::Material::Load(CannonItem::HeadMaterialPath(2)));
}

TEST_F(SkinShopTest, AGoldDrawPaysOnceGrantsOneBallAndPlaysTheMachineToItsReveal) {
    SetBalls(5);
    SkinManager* m = Open(250);
    GotchaMachineItem* machine = m->machine.get();
    EXPECT_EQ(m->goldValueLabel->text, "200");
    ASSERT_TRUE(Click("BuyButton"));
    GlobalManager* gm = GlobalManager::Instance();
    EXPECT_EQ(gm->totalGold, 50);
    EXPECT_EQ(OwnedBalls(), 1);
    const int won = gm->SkinInfo.BallSkin.Index;
    EXPECT_EQ(machine->skinSprite->spriteName, "imgame_image_ball01-" + std::to_string(won));
    EXPECT_FALSE(On(m->buyButton.get()));
    EXPECT_FALSE(On(m->buyAdsButton.get()));
    EXPECT_FALSE(Click("BuyButton"));
    EXPECT_TRUE(Item(m, 0, won)->CoverSpr->gameObject()->activeSelf());  // the grid keeps the surprise

    std::vector<GotchaMachineItem::Stage> seen;
    for (int f = 0; f < 60 * 7; ++f) {
        if (seen.empty() || seen.back() != machine->stage()) seen.push_back(machine->stage());
        StepFrames(1);
    }
    using S = GotchaMachineItem::Stage;
    EXPECT_EQ(seen, (std::vector<S>{S::Handle, S::Drop, S::Fly, S::Open, S::Burst, S::Result}));
    EXPECT_EQ(machine->dropSoundCount(), 1);
    EXPECT_NEAR(machine->handleSprite->transform()->localEulerAngles().z, 0, 1e-3);
    EXPECT_TRUE(machine->tapGuideLabel->gameObject()->activeSelf());
    EXPECT_TRUE(machine->skinSprite->gameObject()->activeSelf());
    // The reveal names the ball and says it is new (it was locked before the draw).
    EXPECT_TRUE(machine->nameLabel->gameObject()->activeSelf());
    EXPECT_EQ(machine->nameLabel->text, CandyBallNames::Name(won));
    EXPECT_FALSE(machine->nameLabel->text.empty());
    EXPECT_TRUE(machine->newLabel->gameObject()->activeSelf());
    EXPECT_FALSE(Item(m, 0, won)->CoverSpr->gameObject()->activeSelf());
    EXPECT_EQ(Item(m, 0, won)->bgSpr->spriteName, "total_btn_02");
    EXPECT_EQ(gm->totalGold, 50);  // paid once
    EXPECT_EQ(m->goldValueLabel->text, "300");
    EXPECT_TRUE(On(m->buyAdsButton.get()));
    EXPECT_FALSE(On(m->buyButton.get()));  // 50 gold buys nothing

    // The result stays until the tap, which puts the capsule back for the next draw.
    StepFrames(120);
    EXPECT_EQ(machine->stage(), S::Result);
    ASSERT_TRUE(Click("Machine"));
    const eng::Transform* capsule = machine->ballSprite->transform();
    EXPECT_EQ(capsule->localPosition, (eng::Vector3{0, -50, 0}));
    EXPECT_EQ(capsule->localScale, (eng::Vector3{0.2f, 0.2f, 0.2f}));
    EXPECT_FALSE(machine->SkinParticle->gameObject()->activeSelf());
    EXPECT_FALSE(machine->tapGuideLabel->gameObject()->activeSelf());
    EXPECT_FALSE(machine->nameLabel->gameObject()->activeSelf());
    EXPECT_FALSE(machine->newLabel->gameObject()->activeSelf());
    EXPECT_EQ(machine->stage(), S::Idle);

    const std::string state = eng::StateSnapshot::Build();
    EXPECT_NE(state.find("{\"CategoryIndex\":0,\"skinPage\":0,\"items\":[{\"name\":\"Skin_0_-1\""), std::string::npos)
        << state;
    EXPECT_NE(state.find("\"SkinList\":[{\"Id\":-1,\"Category\":0,\"Index\":-1,\"State\":2}"), std::string::npos);
}

TEST_F(SkinShopTest, ARefusedDrawSpendsNothingAndSaysWhy) {
    struct Case {
        int gold;
        bool ownAll;
        const char* toast;
    };
    for (Case c :
         {Case{150, false, "Not enough gold: 50 more needed"}, Case{5000, true, "You own every candy ball!"}}) {
        SCOPED_TRACE(c.gold);
        SetBalls(3);
        Start();
        if (c.ownAll)
            for (int i = 0; i < 3; ++i) Own(0, i);
        SkinManager* m = Open(c.gold);
        events.clear();
        EXPECT_FALSE(On(m->buyButton.get()));
        EXPECT_EQ(m->soldOutLabel->gameObject()->activeSelf(), c.ownAll);
        EXPECT_FALSE(Click("BuyButton"));
        ASSERT_TRUE(Click("BuyButtonBlocked"));  // the finger lands on the button's place
        EXPECT_TRUE(m->toastObj->activeSelf());
        EXPECT_EQ(m->toastLabel->text, c.toast);
        m->BuyGoldSkin();  // even called directly, nothing is sold
        StepFrames(30);
        EXPECT_EQ(GlobalManager::Instance()->totalGold, c.gold);
        EXPECT_EQ(OwnedBalls(), c.ownAll ? 3 : 0);
        EXPECT_EQ(m->machine->stage(), GotchaMachineItem::Stage::Idle);
        EXPECT_FALSE(m->drawing());
        EXPECT_EQ(events, c.ownAll ? std::vector<std::string>{"PurchaseCandy"} : std::vector<std::string>{});
        StepFrames(120);
        EXPECT_FALSE(m->toastObj->activeSelf());
        Fresh();
    }
}

TEST_F(SkinShopTest, AnAdvertisementAddsOneHundredGoldOnceAndAFailureChangesNothing) {
    SetBalls(3);
    SkinManager* m = Open(150);
    EXPECT_FALSE(On(m->buyButton.get()));
    events.clear();
    m->SuccessAds();
    EXPECT_EQ(GlobalManager::Instance()->totalGold, 250);
    EXPECT_EQ(m->currentGoldTtS->currentString, "250");
    EXPECT_TRUE(On(m->buyButton.get()));
    m->FailAds();
    EXPECT_TRUE(Logged("Failed"));
    EXPECT_EQ(GlobalManager::Instance()->totalGold, 250);
    EXPECT_EQ(events, (std::vector<std::string>{"Add_Gold End=1"}));

    // Without an advertisement to show the try fails the same way.
    eng::GameObject::Destroy(eng::GameObject::Find("Services"));
    StepFrames(1);
    AdsManager::Instance = nullptr;
    logLines.clear();
    events.clear();
    m->GetAdsGold();
    EXPECT_TRUE(Logged("Failed"));
    EXPECT_EQ(GlobalManager::Instance()->totalGold, 250);

    EXPECT_EQ(Restart()->totalGold, 250);  // stored at once
}

TEST_F(SkinShopTest, TheChosenBackgroundSurvivesARestart) {
    SetBalls(3);
    SkinManager* m = Open();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Click("NextButton"));
    ASSERT_TRUE(Click("Skin_4_3"));
    EXPECT_EQ(eng::PlainPrefs::GetInt(SavedKeys::SelectBG, 0), 3);
    EXPECT_EQ(Item(m, 4, 3)->bgSpr->spriteName, "total_btn_02");
    EXPECT_EQ(Item(m, 4, 0)->bgSpr->spriteName, "total_btn_00");
    EXPECT_EQ(m->bg->spriteName, "skin_image_BG03");
    const CurrentSkinInfo equipped = GlobalManager::Instance()->SkinInfo;

    Restart();
    SkinScene::Register();  // as the game's start does
    ASSERT_TRUE(eng::SceneManager::LoadSceneImmediate(SkinManager::kSceneName));
    StepFrames(1);
    m = eng::GameObject::FindObjectOfType<SkinManager>();
    EXPECT_EQ(GlobalManager::Instance()->SkinInfo, equipped);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Click("NextButton"));
    EXPECT_EQ(Item(m, 4, 3)->bgSpr->spriteName, "total_btn_02");
    EXPECT_EQ(m->bg->spriteName, "skin_image_BG03");
    EXPECT_EQ(m->sceneBackground->material->mainTexture, eng::Texture::Load("Bg/background03"));
}

TEST_F(SkinShopTest, PlusHundredIsOffWhileNoVideoIsReadyAndComesOnWhenOneLoads) {
    struct Case {
        const char* what;
        eng::AdBehaviour main;
        float delay;
        bool onAtOnce, onLater;
    };
    const Case cases[] = {
        {"unavailable", eng::AdBehaviour::Unavailable, 0, false, false},
        {"loading", eng::AdBehaviour::Available, 1, false, true},
        {"loaded", eng::AdBehaviour::Available, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBalls(5);
        SkinManager* m = Open(0);
        eng::AdConfig ads;
        ads.main = {c.main, c.delay, 5};
        ads.sub = {eng::AdBehaviour::Unavailable, 0, 5};
        GameServices::CreateForTests(ads);
        StepFrames(3);
        const auto* note = m->buyAdsButton->transform()->Find("NoVideo");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(On(m->buyAdsButton.get()), c.onAtOnce);
        EXPECT_EQ(note->gameObject()->activeSelf(), !c.onAtOnce);
        if (!c.onAtOnce) {
            EXPECT_FALSE(Click("BuyAdsButton"));
            EXPECT_EQ(eng::VideoAdNetwork::Showing(), nullptr);
        }
        StepFrames(70);
        EXPECT_EQ(On(m->buyAdsButton.get()), c.onLater);
        EXPECT_EQ(note->gameObject()->activeSelf(), !c.onLater);
        auto state = nlohmann::json::parse(eng::StateSnapshot::Build(), nullptr, false);
        EXPECT_EQ(state["skin"]["buyAdsEnabled"], c.onLater);
        EXPECT_EQ(AdsManager::IsVideoReady(), c.onLater);
        eng::VideoAdNetwork::ShutdownAll();
    }
}

}  // namespace
