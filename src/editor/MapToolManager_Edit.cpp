// Undo and redo, edits of single placed objects, and the live solvability readout.
#include <algorithm>
#include <cmath>

#include "data/BlockKinds.h"
#include "editor/Ball_mt.h"
#include "editor/Cannon_mt.h"
#include "editor/MapToolManager.h"
#include "editor/SolvabilityStrip.h"
#include "gameplay/SolvabilityWorker.h"
#include "objects/BlockBase.h"
#include "objects/CookieObject.h"
#include "objects/RailBlock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/storage/JsonUtility.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "shell/LocalText.h"

using eng::Vector3;

// The ball's start is kept beside the layout because the layout's BallPos holds the cannon's
// position, so an undo could not put the ball back from the layout alone.
EditorSnapshot MapToolManager::Snapshot() const {
    EditorSnapshot s;
    s.layout = CurrentLayout();
    s.ballStart = ball ? ball->StartPos : Vector3{};
    return s;
}

// Rebuilds the whole scene instead of reversing a single edit: the test run is reset, the placed
// objects go, then the snapshot's are made. CannonDir is set here because BuildLayout turns the
// cannon to the layout's side but does not store that side.
void MapToolManager::ApplySnapshot(const EditorSnapshot& s) {
    ClearAllData();
    ClearMap();
    CannonDir = s.layout.dir;
    BuildLayout(s.layout, s.ballStart, true);
}

void MapToolManager::TrackEdits() {
    // A drag is one edit: it is recorded once the pointer lets go.
    if (eng::UICamera::isDragging()) return;
    const EditorSnapshot now = Snapshot();
    if (!historyStarted_) {
        // The objects have all started by now: this is the layout the session begins with.
        history_.Reset(now);
        historyStarted_ = true;
    }
    history_.Commit(now);
    if (!worker_ || (submittedAny_ && now.layout == submitted_)) return;
    submitted_ = now.layout;
    submittedAny_ = true;
    worker_->Submit(eng::JsonUtility::ToJson(now.layout));
    // The strip keeps the last windows until the new ones arrive; the text says they are old.
    if (readoutLabel) readoutLabel->text = SolvabilityReadout::CheckingText();
}

bool MapToolManager::Undo() {
    const EditorSnapshot* s = history_.Undo();
    if (!s) {
        SetStatus(LocalText("되돌릴 것이 없어요", "Nothing to undo"));
        return false;
    }
    ApplySnapshot(*s);
    SetStatus(eng::Cat(LocalText("되돌렸어요 (", "Undone ("), history_.undoSteps(),
                       LocalText("번 더 되돌릴 수 있어요)", " more to undo)")));
    return true;
}

bool MapToolManager::Redo() {
    const EditorSnapshot* s = history_.Redo();
    if (!s) {
        SetStatus(LocalText("다시 실행할 것이 없어요", "Nothing to redo"));
        return false;
    }
    ApplySnapshot(*s);
    SetStatus(eng::Cat(LocalText("다시 실행했어요 (", "Redone ("), history_.redoSteps(),
                       LocalText("번 더 할 수 있어요)", " more to redo)")));
    return true;
}

// Matches the block's own GameObject only, so a hit on a child object finds nothing. Rotate and
// rail containers can be found because AddHandle puts a collider on the container itself.
BlockBase* MapToolManager::BlockUnderPointer() const {
    eng::GameObject* hit = eng::UICamera::hoveredObject();
    if (!hit) return nullptr;
    for (BlockBase* b : eng::Pointers(blocks))
        if (b && b->gameObject() == hit) return b;
    return nullptr;
}

bool MapToolManager::DeleteUnderPointer() {
    eng::GameObject* hit = eng::UICamera::hoveredObject();
    if (!hit) return false;
    if (BlockBase* b = BlockUnderPointer()) {
        std::erase_if(blocks, [b](const eng::Ref<BlockBase>& r) { return r.get() == b; });
        eng::Destroy(b->gameObject());
        SetStatus(LocalText("블록을 지웠어요", ("Deleted " + hit->name).c_str()));
        return true;
    }
    for (CookieObject* c : eng::Pointers(cookies))
        if (c && c->gameObject() == hit) {
            std::erase_if(cookies, [c](const eng::Ref<CookieObject>& r) { return r.get() == c; });
            eng::Destroy(c->gameObject());
            SetStatus(LocalText("쿠키를 지웠어요", ("Deleted " + hit->name).c_str()));
            return true;
        }
    return false;
}

bool MapToolManager::RotateUnderPointer(float degrees) {
    BlockBase* b = BlockUnderPointer();
    if (!b) return false;
    const eng::Quaternion turn = eng::Quaternion::Euler(0, 0, degrees);
    // A rail container stands unrotated; its riding piece is what turns.
    eng::Transform* t = b->transform();
    if (BlockKinds::Of(b->state).build == BlockBuild::Rail)
        if (auto* rail = static_cast<RailBlock*>(b); rail->block) t = rail->block->transform();
    t->localRotation = (turn * t->localRotation).normalized();
    return true;
}

bool MapToolManager::ReadoutPending() const { return worker_ && readout_.generation != worker_->submitted(); }

void MapToolManager::PollReadout() {
    if (!worker_) return;
    std::optional<SolvabilityReadout> r = worker_->Take();
    // A result for an older layout is dropped: with submitted() at 3, generation 2 is ignored and
    // the label keeps its waiting text until 3 arrives.
    if (!r || r->generation != worker_->submitted()) return;
    readout_ = std::move(*r);
    ShowReadout();
}

void MapToolManager::ShowReadout() {
    if (readoutLabel) {
        readoutLabel->text = readout_.PanelText();
        const bool good = readout_.status == SolvabilityReadout::Status::Clearable;
        readoutLabel->color = eng::Color::FromHex(good ? "#1E8E5A" : "#D7263D");
    }
    const CANNON_DIRECTION dir = cannon ? cannon->direction : CannonDir;
    if (readoutStrip) readoutStrip->Show(readout_, dir);
    if (!readoutWedges) return;
    // A short ray from the ball along the middle of each window.
    const std::vector<eng::LineRenderer*> rays = readoutWedges->GetComponentsInChildren<eng::LineRenderer>(true);
    const Vector3 from = ball ? ball->StartPos : Vector3{};
    const bool show = readout_.status == SolvabilityReadout::Status::Clearable;
    // Rays and windows are matched by index. With four rays and two windows the last two rays are
    // switched off; windows beyond the number of rays are not drawn.
    for (std::size_t i = 0; i < rays.size(); ++i) {
        const bool on = show && i < readout_.windows.size();
        rays[i]->gameObject()->SetActive(on);
        if (!on) continue;
        // The middle of the window, turned from degrees to radians: a window from 40 to 50 gives
        // 45, about 0.785, and so a direction of about (0.707, 0.707).
        const float mid = (readout_.windows[i].from + readout_.windows[i].to) / 2 * 0.017453292f;
        const Vector3 dirv{std::cos(mid), std::sin(mid), 0};
        rays[i]->SetPosition(0, from + dirv * 0.12f + Vector3{0, 0, -0.02f});
        rays[i]->SetPosition(1, from + dirv * 0.4f + Vector3{0, 0, -0.02f});
    }
}
