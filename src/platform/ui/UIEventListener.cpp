/*
 * Finds or adds an object's listener, so repeated calls share one; null gives null.
 */
#include "platform/ui/UIEventListener.h"

#include "platform/core/GameObject.h"

namespace eng {

UIEventListener* UIEventListener::Get(GameObject* go) {
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<UIEventListener>()) return l;
    return go->AddComponent<UIEventListener>();
}

}  // namespace eng
