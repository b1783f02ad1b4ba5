// Digit-sprite numbers, the letterbox and effect bundles.
#include <cmath>

#include "FrontendFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/TweenScale.h"
#include "shell/FixedResolution.h"
#include "shell/NewEffect.h"
#include "shell/SceneBasics.h"
#include "shell/SoundManager.h"
#include "shell/TextToSprite.h"

using namespace eng;
using frontend_test::FrontendFixture;

namespace {

class Presentation : public FrontendFixture {
protected:
    TextToSprite* MakeNumber(TTS_ALING align, Vector3 at = {100, 20, 0}) {
        GameObject* go = UIRoot::CreateChild("Gold");
        go->transform()->localPosition = at;
        auto* t = go->AddComponent<TextToSprite>();
        t->ImageFrontName = "GP_0_";
        t->spriteWidth = 40;
        t->spriteHeight = 50;
        t->aline = align;
        return t;
    }
    // Slot 0 is the last digit, so the flags read from the right end of the number to the left.
    static std::vector<bool> Enabled(const TextToSprite* t) {
        std::vector<bool> on;
        for (const UISprite* s : t->uISprites) on.push_back(s->enabled());
        return on;
    }
};

TEST_F(Presentation, NumbersGrowToTheLeftFromTheLastDigit) {
    TextToSprite* t = MakeNumber(TTS_ALING::RIGHT);
    t->SetData(120);
    // Ten sprites exist even for three digits; the seven left over are switched off and not
    // removed.
    ASSERT_EQ(t->uISprites.size(), 10u);
    // Digits overlap a little: the step is 0.9 of the width of 40, which is 36. Slot 0 holds the
    // last digit, so 120 fills the slots with 0, 2 and 1.
    const float xs[] = {0, -36, -72};
    const char* names[] = {"GP_0_0", "GP_0_2", "GP_0_1"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(t->uISprites[k]->transform()->localPosition->x, xs[k]);
        EXPECT_EQ(t->uISprites[k]->spriteName, names[k]);
        EXPECT_EQ(t->uISprites[k]->width, 40);
        EXPECT_EQ(t->uISprites[k]->height, 50);
    }
    EXPECT_EQ(Enabled(t), (std::vector<bool>{true, true, true, false, false, false, false, false, false, false}));
    // The edges lie half a digit beyond the outer centres: -72 - 20 = -92 on the left and 0 + 20 =
    // 20 on the right.
    EXPECT_FLOAT_EQ(t->GetLeft(), -92);
    EXPECT_FLOAT_EQ(t->GetRight(), 20);
    EXPECT_EQ(t->transform()->localPosition, (Vector3{100, 20, 0}));
    EXPECT_EQ(t->uISprites[0]->gameObject()->name, "sprite_0");
}

TEST_F(Presentation, CentredNumbersMoveToCentreOnWhereTheyStarted) {
    TextToSprite* t = MakeNumber(TTS_ALING::CENTER);
    t->SetData("120");
    // Three digits reach 72 to the left of the last one, so the object moves right by half of
    // that: 100 + 36 = 136.
    EXPECT_FLOAT_EQ(t->transform()->localPosition->x, 136);
    t->SetData("7");
    // A single digit needs no shift. The result is 100 because the shift starts from the first
    // position; counted from the last one it would stay at 136.
    EXPECT_FLOAT_EQ(t->transform()->localPosition->x, 100);
}

TEST_F(Presentation, AShorterNumberHidesTheDigitsItNoLongerUses) {
    TextToSprite* t = MakeNumber(TTS_ALING::LEFT);  // drawn like RIGHT
    t->SetData(12345);
    // Shortening from five digits to one must switch off slots 1 to 4, or the old digits would
    // stay on screen beside the 5.
    t->SetData(5);
    EXPECT_EQ(Enabled(t), (std::vector<bool>{true, false, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(t->uISprites[0]->spriteName, "GP_0_5");
    EXPECT_EQ(t->currentString, "5");
}

TEST_F(Presentation, ThePlusSignStandsLeftOfTheNumber) {
    TextToSprite* t = MakeNumber(TTS_ALING::RIGHT);
    t->plusSprite = UIRoot::CreateChild("Plus", t->transform())->AddComponent<UISprite>();
    t->SetData(120);
    // Three digits at a step of 36 take 108, and a gap of 4 puts the sign at -112.
    EXPECT_FLOAT_EQ(t->plusSprite->transform()->localPosition->x, -(3 * 40) * 0.9f - 4.0f);
}

TEST_F(Presentation, MoreThanTenCharactersKeepTheLowDigitsAndAreLogged) {
    TextToSprite* t = MakeNumber(TTS_ALING::RIGHT);
    // Twelve characters for ten slots: the leading 1 and 2 are dropped, and slot 9, the leftmost,
    // shows the 3.
    t->SetData("123456789012");
    EXPECT_EQ(t->currentString, "3456789012");
    EXPECT_EQ(t->uISprites[9]->spriteName, "GP_0_3");
    EXPECT_EQ(CountAt(eng::LogLevel::Error), 1);
}

TEST(Letterbox, ViewportsForCommonScreens) {
    // Proportions compared as real numbers: windows twice as wide as high (or wider) get their
    // side bars too, so the background's edge never shows.
    struct Case {
        // The rectangles are fractions of the window: the area left for the game, then the bar
        // below or on the left, then the one above or on the right.
        int w, h;
        bool changes;
        Rect mapped, bar1, bar2;
    };
    const float e = 0.125f;                                       // 4:3: an eighth of the height above and below
    // Each is half of the width left over beside a 16:9 picture. At 2160 x 1080 the picture is
    // 1920 wide, which leaves 240, so 120 a side or 1/18.
    const float c2 = 1.0f / 18, c21 = 5.0f / 42, cw = 1.0f / 12;  // 2:1, 21:9, 2560 x 1200
    // The picture takes about 1778 of the 1900 pixels, leaving bars of about 0.032 each, although
    // the window is less than twice as wide as high.
    const float cc = (1900.0f / 16 - 1000.0f / 9) * 0.5f / (1900.0f / 16);
    const Case cases[] = {
        {1920, 1080, false, {0, 0, 1, 1}, {}, {}},
        {1024, 768, true, {0, e, 1, 1 - 2 * e}, {0, 0, 1, e}, {0, 1 - e, 1, e}},
        {2160, 1080, true, {c2, 0, 1 - 2 * c2, 1}, {0, 0, c2, 1}, {1 - c2, 0, c2, 1}},
        {2520, 1080, true, {c21, 0, 1 - 2 * c21, 1}, {0, 0, c21, 1}, {1 - c21, 0, c21, 1}},
        {2560, 1200, true, {cw, 0, 1 - 2 * cw, 1}, {0, 0, cw, 1}, {1 - cw, 0, cw, 1}},
        {1900, 1000, true, {cc, 0, 1 - 2 * cc, 1}, {0, 0, cc, 1}, {1 - cc, 0, cc, 1}},
    };
    // Compares with a tolerance, because fractions such as 1/18 and 5/42 have no exact float
    // value.
    auto near = [](const Rect& a, const Rect& b) {
        return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.width - b.width) < 1e-5f &&
               std::fabs(a.height - b.height) < 1e-5f;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(Cat(k.w, "x", k.h));
        Rect mapped, b1, b2;
        bool changed = FixedResolution::Letterbox(k.w, k.h, {0, 0, 1, 1}, mapped, b1, b2);
        EXPECT_EQ(changed, k.changes);
        EXPECT_TRUE(near(mapped, k.mapped))
            << mapped.x << " " << mapped.y << " " << mapped.width << " " << mapped.height;
        // At 16:9 the function reports no change and the bars are not compared.
        if (k.changes) {
            EXPECT_TRUE(near(b1, k.bar1));
            EXPECT_TRUE(near(b2, k.bar2));
        }
    }
    // A camera that already had part of the view keeps its part of the 16:9 area.
    Rect mapped, b1, b2;
    FixedResolution::Letterbox(1024, 768, {0, 0.5f, 1, 0.5f}, mapped, b1, b2);
    // The upper half is scaled into the 0.75 left over and moved up by the lower bar: 0.125 +
    // 0.375 = 0.5, with a height of 0.375.
    EXPECT_NEAR(mapped.y, e + 0.75f * 0.5f, 1e-6);
    EXPECT_NEAR(mapped.height, 0.75f * 0.5f, 1e-6);
}

TEST_F(Presentation, TheLetterboxShrinksTheSceneCamerasAndAddsTwoBars) {
    Screen::SetSize(1024, 768);
    GameObject* world = GameObject::Create("Main Camera");
    Camera* main = world->AddComponent<Camera>();
    GameObject* fr = GameObject::Create("FixedResolution");
    fr->AddComponent<FixedResolution>();
    StepFrames(1);
    EXPECT_NEAR(main->rect.y, 0.125f, 1e-6);
    // The UI has its own camera, which must shrink with the scene's, or the two would no longer
    // line up.
    EXPECT_NEAR(root->camera()->rect.height, 0.75f, 1e-6);
    ASSERT_EQ(fr->transform()->childCount(), 2);
    Camera* bar = fr->transform()->GetChild(1)->gameObject()->GetComponent<Camera>();
    // The second child is the upper bar: it starts where the picture ends, at 1 - 0.125 = 0.875.
    EXPECT_NEAR(bar->rect.y, 0.875f, 1e-6);
    EXPECT_EQ(fr->transform()->GetChild(0)->localScale, Vector3::one());
    // The window goes back to 16:9: the cameras get their whole view back and the bars go.
    Screen::SetSize(1280, 720);
    // One frame is enough for the new window size to be noticed; nothing has to be called.
    StepFrames(1);
    EXPECT_EQ(main->rect, (Rect{0, 0, 1, 1}));
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(Presentation, OtherWindowShapesShowTheBackgroundGoingOnInsteadOfBars) {
    // The scene's camera and background as every screen makes them, the picture a plain red, the
    // sky colour behind it blue: a margin drawn red is the background carried on, black a bar.
    RenderConfig cfg;
    cfg.headless = true;
    ASSERT_TRUE(RenderDevice::Init(cfg));
    const int render = Runtime::AddHook(FramePhase::Render, [](float) {
        RenderDevice::BeginFrame();
        RenderDevice::RenderFrame();
        RenderDevice::Present();
    });
    Camera* field = nullptr;
    MeshRenderer* bg = SceneBasics::CameraAndBackground(&field);
    bg->material->color = Color::FromHex("#FF0000");
    struct Case {
        int w, h;
        int x, y;  // a pixel in the margin (or, at 16:9, at the edge), top-left origin
    };
    for (const Case& k : {Case{1680, 720, 8, 360}, Case{1680, 720, 1672, 700}, Case{960, 720, 480, 6},
                          Case{960, 720, 10, 714}, Case{2520, 1080, 2510, 540}, Case{1280, 720, 1, 1}}) {
        SCOPED_TRACE(Cat(k.w, "x", k.h, " at ", k.x, ",", k.y));
        RenderDevice::OnWindowResized(k.w, k.h);
        Screen::SetSize(k.w, k.h);
        StepFrames(2);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(RenderDevice::ReadPixels(px, w, h));
        ASSERT_EQ(w, k.w);
        const uint8_t* p = &px[(static_cast<size_t>(k.y) * w + k.x) * 4];
        EXPECT_EQ(p[0], 255);
        EXPECT_EQ(p[1], 0);
        EXPECT_EQ(p[2], 0);
        // The field keeps its 16:9 view, its scale and its place in the middle.
        const float fieldHeight = std::min(static_cast<float>(k.h), k.w * 9.0f / 16.0f);
        EXPECT_NEAR(field->pixelsPerUnit(), fieldHeight / 2, 0.01f);
        EXPECT_NEAR(field->aspect(), 16.0f / 9.0f, 1e-3f);
        EXPECT_NEAR(field->WorldToScreenPoint({0, 0, 0}).x, k.w / 2.0f, 0.01f);
    }
    Runtime::RemoveHook(render);
    RenderDevice::Shutdown();
}

TEST_F(Presentation, EffectBundlesHideThenReplayAndSoundWhenTheFirstTweenEnds) {
    // Written once outside the loop, since the sound folder survives the restart in each round.
    WriteSound("Sound/Coin", 1.0f);
    for (bool withTween : {false, true}) {
        SCOPED_TRACE(withTween ? "with a tween" : "without tweens");
        // A new engine starts the count of played sounds at 0 for each case.
        Restart();
        Runtime::BeginConstruction();
        GameObject* go = UIRoot::CreateChild("GoldEffect");
        if (withTween) {
            auto* tw = UIRoot::CreateChild("Burst", go->transform())->AddComponent<TweenScale>();
            tw->from = {0, 0, 0};
            // The tween has to end between the sixth and the sixteenth frame, the two places where
            // the sound count is read.
            tw->duration = 0.2f;
        }
        auto* fx = go->AddComponent<NewEffect>();
        // Set before the unit is finished, because finishing it already sets up the effect: the
        // object is hidden right after, with no frame run.
        fx->sound = EFFECT_SOUND_TYPE::COIN;
        Runtime::EndConstruction();
        EXPECT_FALSE(go->activeSelf());
        SoundManager* sm = SoundManager::Instance();
        fx->PlayEffect();
        EXPECT_TRUE(go->activeSelf());
        StepFrames(6);
        EXPECT_EQ(sm->EffectSource->oneShotCount(), 0);
        StepFrames(10);
        // The end of the first tween triggers the sound, so a bundle without tweens stays silent.
        EXPECT_EQ(sm->EffectSource->oneShotCount(), withTween ? 1 : 0);
        if (withTween) {
            // Replaying starts the tween from its beginning again.
            fx->PlayEffect();
            // Read with no frame in between: the call itself puts the scale back to the start
            // value of zero.
            EXPECT_EQ(fx->tweeners[0]->transform()->localScale, Vector3::zero());
        }
    }
}

}  // namespace
