#include "ContactSheet.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "data/WorldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Texture.h"
#include "platform/storage/JsonUtility.h"

namespace {

constexpr int kCaption = 30;  // pixels under each picture
constexpr int kGap = 8;

// One level's picture with its caption under it; `left`, `top` its corner in sheet units.
void DrawTile(const SheetTile& t, float left, float top, std::vector<std::shared_ptr<eng::Texture>>& keep) {
    if (!t.rgba.empty()) {
        auto tex = eng::Texture::FromPixels(t.width, t.height, t.rgba.data());
        keep.push_back(tex);
        auto mat = eng::Material::Create();
        mat->SetTexture(tex);
        eng::GameObject* q = eng::GameObject::Create(eng::Cat("Level", t.level));
        q->transform()->localPosition = {left + ContactSheet::kThumbWidth / 2.0f,
                                         top - ContactSheet::kThumbHeight / 2.0f, 0};
        auto* mr = q->AddComponent<eng::MeshRenderer>();
        mr->material = mat;
        mr->size = {static_cast<float>(ContactSheet::kThumbWidth), static_cast<float>(ContactSheet::kThumbHeight)};
    }
    eng::GameObject* label = eng::GameObject::Create(eng::Cat("Caption", t.level));
    label->transform()->localPosition = {left + 6.0f, top - ContactSheet::kThumbHeight - kCaption / 2.0f, 0};
    auto* text = label->AddComponent<eng::TextRenderer>();
    text->text = t.caption;
    text->fontSize = 20;
    text->alignment = eng::TextAlignment::Left;
    text->pivot = {0, 0.5f};
    text->color = t.failed ? eng::Color{1, 0.35f, 0.35f, 1} : eng::Color::white();
}

}  // namespace

// The pixel buffer must hold width * height * 4 bytes, since its size is not stored: a 2 by 3
// picture makes 8 + 24 = 32 bytes. Integers are written in the machine's own byte order, so the
// file suits exchange on one machine.
bool ContactSheet::SaveRaw(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::ofstream f(path, std::ios::binary);
    std::int32_t head[2] = {width, height};
    f.write(reinterpret_cast<const char*>(head), sizeof head);
    f.write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
    // A failed open also ends here as false, because writes to a failed stream do nothing.
    return static_cast<bool>(f);
}

// On false the tile must be ignored: a file cut short in its pixels leaves the size set and the
// buffer only partly filled.
bool ContactSheet::LoadRaw(const std::string& path, SheetTile& tile) {
    std::ifstream f(path, std::ios::binary);
    std::int32_t head[2] = {0, 0};
    if (!f.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    // Checked before the resize, so a damaged header cannot ask for more than 4096 * 4096 * 4
    // bytes, which is 64 MiB.
    if (head[0] <= 0 || head[1] <= 0 || head[0] > 4096 || head[1] > 4096) return false;
    tile.width = head[0];
    tile.height = head[1];
    tile.rgba.resize(static_cast<std::size_t>(tile.width) * tile.height * 4);
    return static_cast<bool>(
        f.read(reinterpret_cast<char*>(tile.rgba.data()), static_cast<std::streamsize>(tile.rgba.size())));
}

std::vector<ContactSheet::Group> ContactSheet::GroupTiles(const std::vector<SheetTile>& tiles, Grouping grouping,
                                                          const std::string& worldTableText) {
    WorldTable worlds;
    std::vector<WorldInfo> records;
    if (grouping == Grouping::ByWorld && eng::JsonUtility::ReadDataArray(worldTableText, records))
        worlds.Set(std::move(records));
    std::vector<Group> groups;
    Group rest;
    for (const WorldInfo& w : worlds.All()) {
        Group g;
        for (const SheetTile& t : tiles)
            if (worlds.WorldOf(t.level) == w.id) g.tiles.push_back(&t);
        if (g.tiles.empty()) continue;
        g.title = eng::Cat("World ", w.id + 1, " · ", w.name, "   levels ", g.tiles.front()->level + 1, "-",
                           g.tiles.back()->level + 1);
        g.color = w.color;
        groups.push_back(std::move(g));
    }
    for (const SheetTile& t : tiles)
        if (worlds.WorldOf(t.level) < 0) rest.tiles.push_back(&t);
    if (!rest.tiles.empty()) {
        if (!groups.empty()) rest.title = "Levels of no world";
        groups.push_back(std::move(rest));
    }
    return groups;
}

namespace {

// Draws one world's band: a bar in its colour with its name.
void DrawBand(const ContactSheet::Group& g, float top, float sheetW) {
    eng::GameObject* bar = eng::GameObject::Create("Band");
    bar->transform()->localPosition = {0, top - ContactSheet::kBandHeight / 2.0f + 2, 0};
    auto* mr = bar->AddComponent<eng::MeshRenderer>();
    mr->material = eng::Material::Create();
    mr->color = g.color.empty() ? eng::Color{0.3f, 0.3f, 0.4f, 1} : eng::Color::FromHex(g.color.c_str());
    mr->size = {sheetW - 2.0f * kGap, ContactSheet::kBandHeight - 8.0f};
    eng::GameObject* label = eng::GameObject::Create("BandTitle");
    label->transform()->localPosition = {-sheetW / 2.0f + 2.0f * kGap + 6, top - ContactSheet::kBandHeight / 2.0f + 2,
                                         0};
    auto* text = label->AddComponent<eng::TextRenderer>();
    text->text = g.title;
    text->fontSize = 22;
    text->alignment = eng::TextAlignment::Left;
    text->pivot = {0, 0.5f};
    text->color = eng::Color::white();
    text->sortingOrder = 1;
}

}  // namespace

bool ContactSheet::Write(const std::vector<SheetTile>& tiles, const std::string& path, std::string& error,
                         Grouping grouping) {
    const std::vector<Group> groups = GroupTiles(tiles, grouping,
                                                 eng::Resources::LoadText("JsonData/WorldInfo").value_or(""));
    const int cellW = kThumbWidth + kGap, cellH = kThumbHeight + kCaption + kGap;
    int sheetH = kGap;
    for (const Group& g : groups)
        sheetH += (g.title.empty() ? 0 : kBandHeight) +
                  (static_cast<int>(g.tiles.size()) + kColumns - 1) / kColumns * cellH;
    const int sheetW = kColumns * cellW + kGap;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    eng::RenderConfig rc;
    rc.headless = true;
    rc.width = sheetW;
    rc.height = sheetH;
    rc.title = "contact sheet";
    if (!eng::RenderDevice::Init(rc)) {
        error = "the headless renderer could not start";
        return false;
    }
    // World units are sheet pixels, origin at the sheet's centre, y up.
    eng::GameObject* camObj = eng::GameObject::Create("SheetCamera");
    camObj->transform()->localPosition = {0, 0, -10};
    auto* cam = camObj->AddComponent<eng::Camera>();
    cam->orthographicSize = static_cast<float>(sheetH) / 2.0f;
    cam->backgroundColor = {0.13f, 0.12f, 0.2f, 1};
    std::vector<std::shared_ptr<eng::Texture>> keep;
    float groupTop = sheetH / 2.0f - static_cast<float>(kGap);
    for (const Group& g : groups) {
        if (!g.title.empty()) {
            DrawBand(g, groupTop, static_cast<float>(sheetW));
            groupTop -= kBandHeight;
        }
        for (std::size_t i = 0; i < g.tiles.size(); ++i) {
            const SheetTile& t = *g.tiles[i];
            const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
            const float left = static_cast<float>(kGap + col * cellW) - sheetW / 2.0f;
            const float top = groupTop - static_cast<float>(row * cellH);
            DrawTile(t, left, top, keep);
        }
        groupTop -= static_cast<float>((static_cast<int>(g.tiles.size()) + kColumns - 1) / kColumns * cellH);
    }
    eng::Runtime::Step(1.0f / 60.0f);
    eng::RenderDevice::BeginFrame();
    eng::RenderDevice::RenderFrame();
    eng::RenderDevice::Present();
    bool ok = eng::RenderDevice::Capture(path);
    if (!ok) error = "cannot write the contact sheet '" + path + "'";
    eng::Runtime::Reset();
    eng::RenderDevice::Shutdown();
    return ok;
}
