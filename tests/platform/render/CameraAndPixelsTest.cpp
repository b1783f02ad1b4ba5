// Camera mapping under letterboxing, draw order and where pixels land, read back from the
// software renderer.
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/render/Layers.h"
#include "platform/render/RenderContext.h"

using namespace eng;
using render_test::IsColour;

namespace {

struct MapCase {
    Vector3 world;
    Vector2 screen;
};

class RenderPixels : public render_test::RenderFixture {};

TEST_F(RenderPixels, LetterboxedCameraMapsBothWays) {
    // 1920x1200 is 16:10; a 16:9 view is 1920x1080 with 60 px bars above and below.
    Rect vp = Camera::FitViewport(16.0f / 9.0f, 1920, 1200);
    EXPECT_NEAR(vp.y, 0.05f, 1e-5f);
    EXPECT_NEAR(vp.height, 0.9f, 1e-5f);
    Open(1920, 1200, vp);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1200);
    const MapCase cases[] = {
        {{0, 0, 0}, {960, 600}},
        {{-16.0f / 9.0f, -1, 0}, {0, 60}},
        {{16.0f / 9.0f, 1, 0}, {1920, 1140}},
        {{0.5f, -0.25f, 0}, {960 + 270, 600 - 135}},
    };
    for (const auto& c : cases) {
        Vector3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.01f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(s.y, c.screen.y, 0.01f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(s.z, 10, 1e-4f);  // distance in front of the camera
        Vector3 w = camera->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        EXPECT_NEAR(w.z, 0, 1e-4f);
    }
    Vector3 vpPoint = camera->ScreenToViewportPoint({960, 60, 0});
    EXPECT_NEAR(vpPoint.x, 0.5f, 1e-5f);
    EXPECT_NEAR(vpPoint.y, 0.0f, 1e-5f);
    // Pillarbox the other way: a 2560x1080 window keeps 1920 px in the middle.
    Rect wide = Camera::FitViewport(16.0f / 9.0f, 2560, 1080);
    EXPECT_NEAR(wide.x * 2560, 320, 0.01f);
    EXPECT_NEAR(wide.width * 2560, 1920, 0.01f);
}

TEST_F(RenderPixels, RedQuadLandsWhereTheCameraSaysAndBarsStayBlack) {
    Open(1920, 1200, Camera::FitViewport(16.0f / 9.0f, 1920, 1200));
    Quad("Red", {0.5f, 0.25f, 0}, {1, 0, 0, 1}, 0.2f);
    Render();
    Vector3 centre = camera->WorldToScreenPoint({0.5f, 0.25f, 0});
    float half = 0.1f * camera->pixelsPerUnit();  // 54 px
    EXPECT_TRUE(IsColour(At(centre.x, centre.y), 255, 0, 0));
    EXPECT_TRUE(IsColour(At(centre.x - half + 2, centre.y - half + 2), 255, 0, 0));
    EXPECT_TRUE(IsColour(At(centre.x + half - 2, centre.y + half - 2), 255, 0, 0));
    EXPECT_TRUE(IsColour(At(centre.x + half + 2, centre.y), 0, 0, 255));  // camera background
    EXPECT_TRUE(IsColour(At(centre.x, centre.y + half + 2), 0, 0, 255));
    EXPECT_TRUE(IsColour(At(10, 30), 0, 0, 0));      // bottom bar
    EXPECT_TRUE(IsColour(At(1900, 1180), 0, 0, 0));  // top bar
    EXPECT_TRUE(IsColour(At(10, 70), 0, 0, 255));
}

// A renderer with its own key, as interface widgets supply one.
class KeyedQuad : public MeshRenderer {
public:
    SortKey key;
    SortKey sortKey() const override { return key; }
};

struct OrderCase {
    const char* what;
    int layerA, layerB;
    float zA, zB;
    int orderA, orderB;
    bool bOnTop;
};

TEST_F(RenderPixels, DrawOrderFollowsLayerThenDepthThenOrder) {
    const OrderCase cases[] = {
        {"nearer z on top", 10, 10, 0, 5, 0, 0, false},    {"farther z drawn first", 10, 10, 5, 0, 0, 0, true},
        {"layer beats z", 40, 10, -5, 5, 0, 0, false},     {"higher layer on top", 10, 40, -5, 5, 0, 0, true},
        {"order breaks a tie", 10, 10, 0, 0, 3, 1, false}, {"creation order last", 10, 10, 0, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        auto* a = Quad("A", {0, 0, c.zA}, {1, 0, 0, 1});
        auto* b = Quad("B", {0, 0, c.zB}, {0, 1, 0, 1});
        a->sortingLayer = c.layerA;
        b->sortingLayer = c.layerB;
        a->sortingOrder = c.orderA;
        b->sortingOrder = c.orderB;
        Render();
        auto p = AtWorld({0, 0, 0});
        EXPECT_TRUE(c.bOnTop ? IsColour(p, 0, 255, 0) : IsColour(p, 255, 0, 0)) << c.what;
        Runtime::Reset();
        camera = nullptr;
        Open(1280, 720);
    }
    // Interface keys: render queue first, then depth, whatever the z.
    auto* go1 = GameObject::Create("W1");
    auto* w1 = go1->AddComponent<KeyedQuad>();
    w1->material = Material::Create();
    w1->material->color = {1, 0, 0, 1};
    w1->key = {SortingLayer::Interface, 3000, 5};
    go1->transform()->localScale = {0.3f, 0.3f, 1};
    auto* go2 = GameObject::Create("W2");
    go2->transform()->localPosition = {0, 0, 50};
    go2->transform()->localScale = {0.3f, 0.3f, 1};
    auto* w2 = go2->AddComponent<KeyedQuad>();
    w2->material = Material::Create();
    w2->material->color = {0, 1, 0, 1};
    w2->key = {SortingLayer::Interface, 3001, 0};
    Render();
    EXPECT_TRUE(IsColour(AtWorld({0, 0, 0}), 0, 255, 0));
}

TEST_F(RenderPixels, InterfaceLayerIsDrawnOnlyByTheInterfaceCamera) {
    auto* q = Quad("Widget", {0, 0, 0}, {1, 0, 0, 1});
    q->gameObject()->layer = kInterfaceLayer;
    Render();
    EXPECT_TRUE(IsColour(AtWorld({0, 0, 0}), 0, 0, 255));
    auto* uiGo = GameObject::Create("UICamera");
    uiGo->transform()->localPosition = {0, 0, -10};
    auto* ui = uiGo->AddComponent<Camera>();
    ui->cullingMask = LayerBit(kInterfaceLayer);
    ui->clearFlags = CameraClearFlags::Depth;
    ui->depth = 1;
    Render();
    EXPECT_TRUE(IsColour(AtWorld({0, 0, 0}), 255, 0, 0));
    EXPECT_TRUE(IsColour(AtWorld({1, 0.5f, 0}), 0, 0, 255));  // world camera's clear survives
}

TEST_F(RenderPixels, StraightAlphaBlendsAndClipLimitsDrawing) {
    Quad("Half", {0, 0, 0}, {1, 0, 0, 0.5f}, 1.0f);
    Render();
    // 50 % red over blue, straight alpha: no darkening as premultiplied art would show.
    auto p = AtWorld({0, 0, 0});
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.b, 127, 3);

    class Clipped : public MeshRenderer {
    public:
        void Draw(RenderContext& ctx) override {
            ctx.PushClip({640, 0, 640, 720});  // right half of the window only
            MeshRenderer::Draw(ctx);
            ctx.PopClip();
        }
    };
    auto* go = GameObject::Create("Clipped");
    go->transform()->localPosition = {0, 0, -1};
    go->transform()->localScale = {0.4f, 0.4f, 1};
    auto* c = go->AddComponent<Clipped>();
    c->material = Material::Create();
    c->material->color = {0, 1, 0, 1};
    Render();
    EXPECT_TRUE(IsColour(AtWorld({0.1f, 0, 0}), 0, 255, 0));
    EXPECT_FALSE(IsColour(AtWorld({-0.1f, 0, 0}), 0, 255, 0));
}

TEST_F(RenderPixels, CaptureWritesThePngAndResizeFollowsTheWindow) {
    const uint8_t red[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    Quad("Red", {0, 0, 0}, Color::white())->material->SetTexture(Texture::FromPixels(2, 2, red));
    Render();
    auto file = dataDir / "shots" / "frame.png";
    ASSERT_TRUE(RenderDevice::Capture(file.string()));
    auto tex = Texture::Load(file.string());
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 1280);
    EXPECT_EQ(tex->height(), 720);
    RenderDevice::OnWindowResized(800, 600);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(RenderDevice::height(), 600);
    Render();
    EXPECT_EQ(width, 800);
    EXPECT_TRUE(IsColour(AtWorld({0, 0, 0}), 255, 0, 0));  // textures survive the new renderer
    EXPECT_FALSE(RenderDevice::Capture("/proc/forbidden/x.png"));
    EXPECT_TRUE(Logged("Screenshot"));
}

}  // namespace

namespace {

// Large non-square textures stretched over big quads overflowed the software triangle filler
// (a crash reading outside the texture); they must draw, without cracks along split edges.
class RenderLarge : public render_test::RenderFixture {};

TEST_F(RenderLarge, TexturedQuadsDrawWithoutCracks) {
    std::vector<uint8_t> px(1920 * 1080 * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = 200, px[i + 1] = 100, px[i + 2] = 50, px[i + 3] = 255;
    auto tex = Texture::FromPixels(1920, 1080, px.data());
    struct Case {
        float w, h, angle;
    } cases[] = {{3.556f, 2, 0}, {1.5f, 1.5f, 0}, {7, 7, 7}};
    for (const auto& c : cases) {
        auto* q = Quad("Big", {0, 0, 0}, Color::white());
        q->transform()->localScale = {c.w, c.h, 1};
        q->transform()->SetLocalEulerAngles({0, 0, c.angle});
        q->material->SetTexture(tex);
        Render();
        float reach = std::min({c.w * 0.45f, c.h * 0.45f / 0.5625f, 1.7f});
        int wrong = 0;
        // Every pixel of the quad's inner part, along its diagonals too, is the texture colour.
        for (int i = -50; i <= 50; ++i)
            for (Vector3 p : {Vector3{reach * i / 50.0f, reach * i / 50.0f * 0.5625f, 0},
                              Vector3{reach * i / 50.0f, -reach * i / 50.0f * 0.5625f, 0}})
                if (!IsColour(AtWorld(p), 200, 100, 50)) ++wrong;
        EXPECT_EQ(wrong, 0) << c.w << "x" << c.h;
        GameObject::Destroy(q->gameObject());
        Runtime::FlushDestroys();
    }
}

}  // namespace

namespace {

// Pictures drawn in pieces (nine-sliced panels, strips) meet edge to edge; where an edge lands a
// hair off a whole pixel the copy of each piece must not leave the column between them empty.
class RenderSeams : public render_test::RenderFixture {};

TEST_F(RenderSeams, QuadsSharingAnEdgeLeaveNoGapBetweenThem) {
    constexpr int kPieces = 90;
    constexpr float kPiece = 1.0f / 36.0f;  // 10 pixels at 360 pixels a unit, in float steps
    const float left = -1.25f;
    for (int i = 0; i < kPieces; ++i) {
        auto* q = Quad("Piece", {left + (i + 0.5f) * kPiece, 0, 0}, {1, 0, 0, 1});
        q->transform()->localScale = {kPiece, 0.2f, 1};
    }
    Render();
    const float x0 = camera->WorldToScreenPoint({left, 0, 0}).x;
    const float x1 = camera->WorldToScreenPoint({left + kPieces * kPiece, 0, 0}).x;
    int gaps = 0;
    for (int x = static_cast<int>(x0) + 2; x < static_cast<int>(x1) - 2; ++x)
        if (!render_test::IsColour(At(static_cast<float>(x), 360), 255, 0, 0)) ++gaps;
    EXPECT_EQ(gaps, 0);
}

}  // namespace

// The software renderer keeps unchanged leading layers as one picture: a frame through it is the
// frame drawn from scratch, before and after a change inside a cached layer.
TEST_F(RenderPixels, LayerCacheShowsExactlyWhatAFreshDrawShows) {
    MeshRenderer* back = Quad("Back", {-0.5f, 0, 0}, {0, 1, 0, 1}, 0.8f);
    MeshRenderer* mid = Quad("Mid", {0.2f, 0.1f, 0}, {1, 0, 0, 0.6f}, 0.5f);
    mid->sortingLayer = SortingLayer::Blocks;
    MeshRenderer* moving = Quad("Moving", {0.4f, -0.3f, 0}, {1, 1, 0, 0.8f}, 0.3f);
    moving->sortingLayer = SortingLayer::Ball;
    auto fresh = [&] {
        Open(1280, 720);  // a new device holds no cache
        Render();
        return pixels;
    };
    std::vector<uint8_t> reference = fresh();
    for (int frame = 0; frame < 4; ++frame) {
        moving->transform()->localPosition += Vector3{0.01f, 0, 0};  // the top layer changes every frame
        Render();
    }
    std::vector<uint8_t> cached = pixels;
    EXPECT_TRUE(cached == fresh()) << "a frame through the cache differs from a fresh one";
    EXPECT_FALSE(cached == reference);  // the moving quad did move

    for (int frame = 0; frame < 3; ++frame) Render();
    mid->material->color = {0, 0, 1, 0.6f};  // a change inside a cached layer
    back->transform()->localPosition += Vector3{0, 0.05f, 0};
    Render();
    std::vector<uint8_t> changed = pixels;
    EXPECT_TRUE(changed == fresh()) << "the cache showed a stale layer";
    EXPECT_FALSE(changed == cached);
}
