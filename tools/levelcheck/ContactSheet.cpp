/*
 * Stores level pictures as raw pixel files and draws a set of them, with captions, into one image.
 * SaveRaw and LoadRaw share a small format: width and height as two 32-bit integers, then four
 * bytes per pixel. Write starts a headless renderer, lays out one quad and one label per tile in a
 * grid, renders a single frame and captures it to the path. It resets the runtime and shuts the
 * renderer down before returning, so it needs to own both while it runs.
 */
#include "ContactSheet.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Texture.h"

namespace {

constexpr int kCaption = 30;  // pixels under each picture
constexpr int kGap = 8;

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

bool ContactSheet::Write(const std::vector<SheetTile>& tiles, const std::string& path, std::string& error) {
    // Rounds up, so a partly filled last row still gets its height.
    const int rows = (static_cast<int>(tiles.size()) + kColumns - 1) / kColumns;
    const int cellW = kThumbWidth + kGap, cellH = kThumbHeight + kCaption + kGap;
    // Each cell carries its gap on the right and below; the one extra gap makes the left and top
    // margins.
    const int sheetW = kColumns * cellW + kGap, sheetH = rows * cellH + kGap;
    // Set before the renderer starts, so SDL needs no display.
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
    // Half the sheet's height, which makes one world unit one pixel: a sheet 600 high spans -300
    // to 300.
    cam->orthographicSize = static_cast<float>(sheetH) / 2.0f;
    cam->backgroundColor = {0.13f, 0.12f, 0.2f, 1};
    // Holds a reference to each texture until the frame has been drawn and captured.
    std::vector<std::shared_ptr<eng::Texture>> keep;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const SheetTile& t = tiles[i];
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const float left = static_cast<float>(kGap + col * cellW) - sheetW / 2.0f;
        // Rows count downwards while y points up, so the row offset is subtracted.
        const float top = sheetH / 2.0f - static_cast<float>(kGap + row * cellH);
        // A tile without pixels leaves its place blank but still gets its caption.
        if (!t.rgba.empty()) {
            auto tex = eng::Texture::FromPixels(t.width, t.height, t.rgba.data());
            keep.push_back(tex);
            auto mat = eng::Material::Create();
            mat->SetTexture(tex);
            eng::GameObject* q = eng::GameObject::Create(eng::Cat("Level", t.level));
            q->transform()->localPosition = {left + kThumbWidth / 2.0f, top - kThumbHeight / 2.0f, 0};
            auto* mr = q->AddComponent<eng::MeshRenderer>();
            mr->material = mat;
            mr->size = {static_cast<float>(kThumbWidth), static_cast<float>(kThumbHeight)};
        }
        eng::GameObject* label = eng::GameObject::Create(eng::Cat("Caption", t.level));
        label->transform()->localPosition = {left + 6.0f, top - kThumbHeight - kCaption / 2.0f, 0};
        auto* text = label->AddComponent<eng::TextRenderer>();
        text->text = t.caption;
        text->fontSize = 20;
        text->alignment = eng::TextAlignment::Left;
        // The pivot puts the position at the text's left edge and middle height, so captions line
        // up whatever their length.
        text->pivot = {0, 0.5f};
        text->color = t.failed ? eng::Color{1, 0.35f, 0.35f, 1} : eng::Color::white();
    }
    eng::Runtime::Step(1.0f / 60.0f);
    eng::RenderDevice::BeginFrame();
    eng::RenderDevice::RenderFrame();
    eng::RenderDevice::Present();
    bool ok = eng::RenderDevice::Capture(path);
    if (!ok) error = "cannot write the contact sheet '" + path + "'";
    // Runs whether or not the capture worked, and only after it, since the capture needs the live
    // renderer.
    eng::Runtime::Reset();
    eng::RenderDevice::Shutdown();
    return ok;
}
