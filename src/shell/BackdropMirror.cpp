#include "shell/BackdropMirror.h"

#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "shell/FixedResolution.h"

BackdropMirror* BackdropMirror::Extend(eng::MeshRenderer* picture, int across, int down) {
    auto* mirror = picture->gameObject()->AddComponent<BackdropMirror>();
    mirror->picture_ = picture;
    for (int i = 1; i <= across; ++i) {
        mirror->AddCopy(-i, 0);
        mirror->AddCopy(i, 0);
    }
    for (int j = 1; j <= down; ++j) {
        mirror->AddCopy(0, -j);
        mirror->AddCopy(0, j);
    }
    mirror->LateUpdate();
    return mirror;
}

void BackdropMirror::AddCopy(int column, int row) {
    eng::MeshRenderer* src = picture_.get();
    eng::GameObject* go = eng::GameObject::Create("BackdropCopy", src->transform());
    go->layer = FixedResolution::kBackdropLayer;
    // An odd step flips the copy, so it meets the picture (or the copy before it) edge to edge.
    go->transform()->localPosition = {column * src->size.x, row * src->size.y, 0};
    go->transform()->localScale = {std::abs(column) % 2 ? -1.0f : 1.0f, std::abs(row) % 2 ? -1.0f : 1.0f, 1};
    auto* copy = go->AddComponent<eng::MeshRenderer>();
    copy->size = src->size;
    copy->sortingLayer = src->sortingLayer;
    copy->sortingOrder = src->sortingOrder;
    copies_.push_back(copy);
}

void BackdropMirror::LateUpdate() {
    eng::MeshRenderer* src = picture_.get();
    if (!src) return;
    const bool shown = src->isActiveAndEnabled();
    for (auto& ref : copies_) {
        eng::MeshRenderer* copy = ref.get();
        if (!copy) continue;
        copy->material = src->material;
        copy->color = src->color;
        copy->SetEnabled(shown);
    }
}
