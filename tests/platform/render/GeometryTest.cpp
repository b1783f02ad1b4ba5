// Lines, particles, clips, gradients and text layout: the data the renderer builds.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Animation.h"
#include "platform/render/Gradient.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class RenderGeometry : public testing_support::EngineFixture {};

// Alpha is compared like the other channels, so a colour that matches but fades wrongly still
// fails.
bool Near(Color a, Color b, float tol = 1e-4f) {
    return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol &&
           std::fabs(a.a - b.a) < tol;
}

TEST_F(RenderGeometry, GradientEvaluatesColourAndAlphaKeysSeparately) {
    // Colour and alpha keys sit at different times, so each list must be interpolated on its own.
    // At 0.25 the colour is halfway from red at 0 to green at 0.5, while alpha has gone (0.25 -
    // 0.2) / 0.6 = 0.083 of the way from 1 to 0, which leaves 0.9167.
    Gradient g({{{1, 0, 0, 1}, 0.0f}, {{0, 1, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 1.0f}}, {{1.0f, 0.2f}, {0.0f, 0.8f}});
    struct Case {
        float t;
        Color expected;
    } cases[] = {
        {0.0f, {1, 0, 0, 1}},  // before the first alpha key: it holds
        {0.25f, {0.5f, 0.5f, 0, 0.9166667f}},
        {0.5f, {0, 1, 0, 0.5f}},
        {0.9f, {0, 0.2f, 0.8f, 0}},  // after the last alpha key
        {1.5f, {0, 0, 1, 0}},        // clamped
    };
    for (const auto& c : cases) EXPECT_TRUE(Near(g.Evaluate(c.t), c.expected)) << c.t;
    g.mode = GradientMode::Fixed;
    // Fixed mode doesn't blend: it takes the next key ahead. From 0.3 that is green at 0.5 and
    // alpha 0 at 0.8.
    EXPECT_TRUE(Near(g.Evaluate(0.3f), {0, 1, 0, 0.0f}));
    EXPECT_TRUE(Near(Gradient().Evaluate(0.4f), Color::white()));
    // Keys given out of order are sorted.
    Gradient unsorted({{{0, 0, 1, 1}, 1.0f}, {{1, 0, 0, 1}, 0.0f}}, {});
    // The empty alpha list reads as fully opaque.
    EXPECT_TRUE(Near(unsorted.Evaluate(0), {1, 0, 0, 1}));
}

TEST_F(RenderGeometry, ThousandPointLineBuildsOneStripWithWidthAndColourAlongIt) {
    auto* lr = GameObject::Create("Line")->AddComponent<LineRenderer>();
    EXPECT_EQ(lr->maxPositions, 1000);
    lr->SetPositionCount(1000);
    for (int i = 0; i < 1000; ++i) {
        // Dividing by 999 puts the first point at -1.5 and the last at exactly 1.5.
        float x = -1.5f + 3.0f * i / 999.0f;
        lr->SetPosition(i, {x, 0.5f - x * x * 0.2f, 0});
    }
    lr->startWidth = 0.1f;
    lr->endWidth = 0.02f;
    lr->SetColors({1, 1, 1, 1}, {1, 1, 1, 0});
    std::vector<Vertex> v;
    std::vector<int> idx;
    lr->BuildMesh(v, idx);
    // Each point gives two vertices, one on either edge of the line. The 999 segments between
    // points take two triangles each, hence six indices.
    ASSERT_EQ(v.size(), 2000u);
    ASSERT_EQ(idx.size(), 999u * 6);
    for (int i : idx) ASSERT_TRUE(i >= 0 && i < 2000);
    // Vertices 2i and 2i + 1 are the two edges of point i, so the distance between them is the
    // line's width there.
    auto width = [&](int i) { return Vector3::Distance(v[i * 2].position, v[i * 2 + 1].position); };
    EXPECT_NEAR(width(0), 0.1f, 1e-4f);
    EXPECT_NEAR(width(999), 0.02f, 1e-4f);
    EXPECT_NEAR(v[0].color.a, 1, 1e-4f);
    EXPECT_NEAR(v[1999].color.a, 0, 1e-4f);
    // Each pair sits on its point, and the strip's triangles all have area (no folds).
    for (int i = 0; i < 1000; ++i) {
        Vector3 mid = (v[i * 2].position + v[i * 2 + 1].position) * 0.5f;
        ASSERT_LT(Vector3::Distance(mid, lr->GetPosition(i)), 1e-4f);
    }
    for (size_t t = 0; t < idx.size(); t += 3) {
        Vector3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
        // The line lies in the plane z = 0, so the z of the cross product is twice the triangle's
        // area. The narrowest triangles are about 0.003 long and 0.02 wide, giving roughly 6e-5,
        // well above the limit.
        ASSERT_GT(std::fabs(Vector3::Cross(b - a, c - a).z), 1e-9f) << t;
    }
    // Beyond the maximum the count is clamped and an out-of-range index is ignored.
    lr->SetPositionCount(1500);
    EXPECT_EQ(lr->positionCount(), 1000);
    // Read before the stray write, so the comparison shows that the write was dropped and not
    // redirected to the last point.
    const Vector3 last = lr->GetPosition(999);
    lr->SetPosition(1000, {9, 9, 9});
    EXPECT_EQ(lr->positionCount(), 1000);
    EXPECT_EQ(lr->GetPosition(999), last);
}

TEST_F(RenderGeometry, TrailFadesOutOverItsTime) {
    auto* go = GameObject::Create("Ball");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->colorGradient = Gradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0});
    for (int i = 0; i < 20; ++i) {
        // The ball moves before each frame runs, so every frame finds it at a new place and the
        // trail gains one point.
        go->transform()->localPosition = {i * 0.05f, 0, 0};
        StepFrames(1);
    }
    // 0.5 s of points at 60 fps: about 30 frames, so all 20 are still there.
    EXPECT_EQ(trail->positionCount(), 20);
    std::vector<Vertex> v;
    std::vector<int> idx;
    trail->BuildMesh(v, idx);
    ASSERT_GE(v.size(), 4u);
    EXPECT_GT(v[0].color.a, v[v.size() - 1].color.a);  // head opaque, tail faded
    // 40 frames at 60 fps are about 0.67 s, longer than the trail's 0.5 s.
    StepFrames(40);                                    // object still: every point expires
    // One point may be left here, but Clear must leave none.
    EXPECT_LE(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RenderGeometry, ParticlesRoundTripThroughACallerBuffer) {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startLifetime = 2;
    ps->startSpeed = {1, 2};
    // Asking for more than the maximum fills the system and drops the rest.
    ps->Emit(1200);
    EXPECT_EQ(ps->particleCount(), 1000);  // maxParticles
    std::vector<Particle> buf(1000);
    ASSERT_EQ(ps->GetParticles(buf.data(), 1000), 1000);
    for (int i = 0; i < 1000; ++i) {
        buf[i].position = {i * 0.001f, 0, 0};
        buf[i].velocity = {0, 0, 0};
        // SetParticles still accepts particles with no lifetime left: all 1000 read back below,
        // and Simulate is what removes the ten.
        buf[i].remainingLifetime = i < 10 ? 0.0f : 1.0f;  // the first ten die next update
    }
    ps->SetParticles(buf.data(), 1000);
    std::vector<Particle> back(1000);
    ASSERT_EQ(ps->GetParticles(back.data(), 1000), 1000);
    EXPECT_EQ(back[500].position, buf[500].position);
    ps->gravityModifier = 1;
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 990);
    ASSERT_EQ(ps->GetParticles(back.data(), 1000), 990);
    // Gravity of 9.81 over 0.1 s changes the zeroed velocity by -0.981.
    EXPECT_NEAR(back[0].velocity.y, -0.981f, 1e-4f);
    // Survivors keep their order, so index 0 now holds what was particle 10, at x = 10 * 0.001.
    EXPECT_NEAR(back[0].position.x, 0.010f, 1e-6f);
    // The second argument is the buffer's capacity: with 990 alive, no more than 5 are copied and
    // 5 is returned.
    EXPECT_EQ(ps->GetParticles(back.data(), 5), 5);

    // Emission over time while playing, none after Stop.
    ps->Clear();
    ps->emissionRate = 20;
    ps->Play();
    StepFrames(30);  // 0.5 s
    // 20 per second over 0.5 s makes 10; the tolerance of 1 allows for rounding at either end.
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    ps->Stop();
    int n = ps->particleCount();
    StepFrames(10);
    // The count can only hold because lifetimes are 2 s: the oldest particle is about 0.67 s old
    // here, so none has expired yet. For the same reason the stopped system still counts as alive.
    EXPECT_EQ(ps->particleCount(), n);
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(RenderGeometry, ClipsSampleLocalPoseAndAlphaOfTheSubtree) {
    // Tracks added before Target move the object that owns the Animation; those after it move the
    // named child. The length comes from the latest key, at 1, although the scale track ends at
    // 0.5.
    auto clip = AnimationClip::Builder("Pop")
                    .Position(0, {0, 0, 0})
                    .Position(1, {2, 0, 0})
                    .Scale(0, {0, 0, 1})
                    .Scale(0.5f, {1, 1, 1})
                    .Target("Child")
                    .Rotation(0, {0, 0, 0})
                    .Rotation(1, {0, 0, 90})
                    .Alpha(0, 0)
                    .Alpha(1, 1)
                    .Build();
    EXPECT_FLOAT_EQ(clip->length, 1);
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root->transform());
    auto* grandchild = GameObject::Create("Leaf", child->transform());
    auto* mr = grandchild->AddComponent<MeshRenderer>();
    auto* rootMr = root->AddComponent<MeshRenderer>();
    auto* anim = root->AddComponent<Animation>();
    anim->AddClip(clip);
    // Halfway through, position is 1 of 2, rotation 45 of 90 degrees and alpha 0.5, while scale
    // has just reached its last key.
    anim->Sample("Pop", 0.5f);
    EXPECT_NEAR(root->transform()->localPosition->x, 1, 1e-5f);
    EXPECT_NEAR(root->transform()->localScale->x, 1, 1e-5f);
    EXPECT_NEAR(child->transform()->localEulerAngles().z, 45, 1e-3f);
    // The renderer sits on Leaf, one level below the target, so this shows that alpha reaches
    // descendants.
    EXPECT_NEAR(mr->animatedAlpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(rootMr->animatedAlpha(), 1, 1e-5f);  // alpha track targets the child's subtree

    ASSERT_TRUE(anim->Play("Pop"));
    EXPECT_TRUE(anim->IsPlaying("Pop"));
    // 70 frames are about 1.17 s against a clip of 1 s.
    StepFrames(70);  // past the end: a Once clip stops on its last frame
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(root->transform()->localPosition->x, 2, 1e-5f);
    // An unknown name returns false and starts nothing.
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(root->transform()->localPosition->x, 2, 1e-5f);  // the pose stays

    clip->wrapMode = WrapMode::Loop;
    // Loop drops whole lengths: 1.25 - 1 = 0.25.
    EXPECT_NEAR(clip->WrapTime(1.25f), 0.25f, 1e-5f);
    clip->wrapMode = WrapMode::PingPong;
    // PingPong runs backwards on the second pass: 0.25 into it is 1 - 0.25 = 0.75.
    EXPECT_NEAR(clip->WrapTime(1.25f), 0.75f, 1e-5f);
}

TEST_F(RenderGeometry, TextMeasuresWrapsAndBreaksLines) {
    // The sizes below depend on this font's glyphs, so a machine without it skips the test instead
    // of failing.
    if (!Font::Available()) GTEST_SKIP() << "no Nanum Gothic on this machine";
    Vector2 one = TextRenderer::MeasureText("Hello", 30);
    EXPECT_GT(one.x, 40);
    EXPECT_GT(one.y, 25);
    Vector2 korean = TextRenderer::MeasureText("안녕하세요", 30);
    EXPECT_GT(korean.x, 100);  // five full-width glyphs, not five missing-glyph boxes of nothing
    Vector2 twoLines = TextRenderer::MeasureText("Hello\nWorld", 30);
    // A second line adds one line height, within a pixel of rounding.
    EXPECT_NEAR(twoLines.y - one.y, Font::LineHeight(30), 1.0f);
    auto lines = Font::Layout("the quick brown fox jumps over the lazy dog", 30, 200);
    // An empty result would pass the loop below unnoticed, so the count is checked first.
    ASSERT_GT(lines.size(), 1u);
    for (const auto& l : lines) EXPECT_LE(Font::Measure(l, 30).x, 200) << l;
    // A word wider than the wrap width is broken inside, between code points.
    auto broken = Font::Layout("가나다라마바사아자차카타파하", 30, 100);
    ASSERT_GT(broken.size(), 1u);
    for (const auto& l : broken) EXPECT_LE(Font::Measure(l, 30).x, 100) << l;
    // The empty line between the two newlines is kept, giving "a", "" and "b".
    EXPECT_EQ(Font::Layout("a\n\nb", 30, 0).size(), 3u);
    EXPECT_EQ(TextRenderer::MeasureText("", 30).x, 0);
}

}  // namespace
