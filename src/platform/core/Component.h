#pragma once
// Behaviour attached to a GameObject. Lifecycle, in the usual engine order: Awake when the
// object first becomes active (after the scene or template that made it is fully built),
// OnEnable, Start before its first Update or FixedUpdate, then Update/FixedUpdate/LateUpdate
// every frame while active and enabled; OnDisable and OnDestroy at the end.
#include <string>

#include "platform/core/Collision.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace eng {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables Update and friends (OnEnable/OnDisable run when it changes).
    void SetEnabled(bool on);
    /// Active object and enabled component.
    bool isActiveAndEnabled() const;

    /// Starts a timed sequence owned by this component; it runs to its first wait now.
    SequenceHandle StartCoroutine(Sequence seq);
    void StopCoroutine(SequenceHandle h);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}

protected:
    /// Called once right after the component is attached, before Awake (engine bases use it).
    virtual void OnAttached() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend struct Lifecycle;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
};

}  // namespace eng
