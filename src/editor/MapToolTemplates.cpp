#include "editor/MapToolTemplates.h"

#include "editor/BehaviourKinds.h"
#include "editor/Block_mt.h"
#include "editor/Cookie_mt.h"
#include "editor/DragPrefab.h"
#include "objects/BlockBuilds.h"
#include "objects/ObjectTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIRoot.h"

using eng::GameObject;

namespace {

constexpr eng::Vector2 kCookieHandle{0.11f, 0.11f};
// Tall enough for the 72 px preview when the palette turns it upright by 90 degrees.
constexpr eng::Vector2 kPaletteItemSize{90, 80};
// A plain block drawn a little smaller than on the field, so four shapes fit the bar.
constexpr eng::Vector2 kPreviewSize{72, 15};

BlockBase* AddBlock(GameObject* go) {
    auto* b = go->AddComponent<Block_mt>();
    // The root carries the block's footprint as its scale: a unit box covers the block.
    b->dragCollider = go->AddComponent<eng::UICollider>();
    b->dragCollider->size = {1, 1};
    return b;
}

CookieObject* AddCookie(GameObject* go) {
    go->AddComponent<eng::UICollider>()->size = kCookieHandle;
    return go->AddComponent<Cookie_mt>();
}

// Keeps the touch box on the item and the picture on a child, so the preview can be rotated
// through DragPrefab::Block without turning the box.
GameObject* MakePaletteItem(eng::Transform* parent) {
    GameObject* go = eng::UIRoot::CreateChild(MapToolTemplates::kPaletteItem, parent);
    go->AddComponent<eng::UICollider>()->size = kPaletteItemSize;
    auto* item = go->AddComponent<DragPrefab>();
    GameObject* preview = eng::UIRoot::CreateChild("Preview", go->transform());
    auto* mr = preview->AddComponent<eng::MeshRenderer>();
    mr->size = kPreviewSize;
    mr->material = eng::Material::Load("Material/Block_Target_0");
    // Above the interface's own widgets: the palette shows blocks as the field draws them.
    mr->sortingLayer = eng::SortingLayer::Interface + 1;
    item->Block = preview;
    return go;
}

}  // namespace

void MapToolTemplates::Register() {
    using namespace ObjectTemplates;
    eng::Templates::Register(kBlock, [](eng::Transform* p) { return BuildBlockTemplate(p, AddBlock); });
    eng::Templates::Register(kCookie, [](eng::Transform* p) { return BuildCookieTemplate(p, AddCookie); });
    eng::Templates::Register(kPaletteItem, MakePaletteItem);
    BehaviourKinds::Register();
    for (const BlockBuildEntry& e : BlockBuilds::All()) eng::Templates::Register(e.editorTemplate, e.makeEditor);
}
