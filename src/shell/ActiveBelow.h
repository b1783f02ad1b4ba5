#pragma once
// Components of type T on an object and on its descendants that are active below it. The
// object's own active flag (and its parents') is not asked, so a component can collect its
// parts while it is still hidden.
#include <vector>

#include "platform/core/GameObject.h"

template <class T>
void CollectActiveBelow(eng::Transform* t, std::vector<T*>& out, bool isRoot = true) {
    eng::GameObject* go = t->gameObject();
    if (!isRoot && !go->activeSelf()) return;
    for (const auto& c : go->components())
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    for (eng::Transform* child : t->children()) CollectActiveBelow(child, out, false);
}
