// One registration per behaviour kind. Adding one: its class files (the play component with
// BuildTemplate and, when it keeps an extra layout record, Place and WriteRecord; the editor's
// `_mt` variant with Add), its entry here, and its row in data/BlockKinds.cpp
// (src/objects/README.md says what else a kind with a new layout record needs).
#include "editor/BehaviourKinds.h"

#include <mutex>

#include "editor/GateBlock_mt.h"
#include "editor/MapToolTemplates.h"
#include "editor/RailBlock_mt.h"
#include "editor/RotateBlock_mt.h"
#include "objects/BlockBuilds.h"
#include "objects/ObjectTemplates.h"
#include "platform/core/GameObject.h"

namespace {

template <class T>
T* AddPlay(eng::GameObject* go) {
    return go->AddComponent<T>();
}

void RegisterAll() {
    BlockBuilds::Register({
        .build = BlockBuild::Gate,
        .playTemplate = ObjectTemplates::kGate,
        .makePlay = [](eng::Transform* p) { return GateBlock::BuildTemplate(p, AddPlay<GateBlock>); },
        .editorTemplate = MapToolTemplates::kGate,
        .makeEditor = [](eng::Transform* p) { return GateBlock::BuildTemplate(p, GateBlock_mt::Add); },
        .paletteKo = "게이트",
        .paletteEn = "Gate",
    });
    BlockBuilds::Register({
        .build = BlockBuild::Rotate,
        .playTemplate = ObjectTemplates::kRotate,
        .makePlay = [](eng::Transform* p) { return RotateBlock::BuildTemplate(p, AddPlay<RotateBlock>); },
        .editorTemplate = MapToolTemplates::kRotate,
        .makeEditor = [](eng::Transform* p) { return RotateBlock::BuildTemplate(p, RotateBlock_mt::Add); },
        .place = RotateBlock::Place,
        .write = RotateBlock::WriteRecord,
        .paletteKo = "회전 블록",
        .paletteEn = "Rotate block",
    });
    BlockBuilds::Register({
        .build = BlockBuild::Rail,
        .playTemplate = ObjectTemplates::kRail,
        .makePlay = [](eng::Transform* p) { return RailBlock::BuildTemplate(p, AddPlay<RailBlock>); },
        .editorTemplate = MapToolTemplates::kRail,
        .makeEditor = [](eng::Transform* p) { return RailBlock::BuildTemplate(p, RailBlock_mt::Add); },
        .place = RailBlock::Place,
        .write = RailBlock::WriteRecord,
        .paletteKo = "레일 블록",
        .paletteEn = "Rail block",
    });
}

}  // namespace

void BehaviourKinds::Register() {
    static std::once_flag once;
    std::call_once(once, RegisterAll);
}
