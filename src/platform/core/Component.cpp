/*
 * Answers a component's questions through its owning object and passes enabling and sequences on
 * to Runtime and Sequencer. Until GameObject::Attach sets gameObject_, transform() is null, name()
 * is empty and no sequence starts.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace eng {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // Being static, the empty string outlives the call, so the returned reference stays valid.
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

void Component::SetEnabled(bool on) { Runtime::SetEnabled(this, on); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

SequenceHandle Component::StartCoroutine(Sequence seq) {
    // Inactive objects cannot run sequences, as in the engines this mirrors.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return {};
    // The component is passed as owner, which lets StopAllCoroutines find its sequences.
    return Sequencer::Start(this, std::move(seq));
}

void Component::StopCoroutine(SequenceHandle h) { Sequencer::Stop(h); }
void Component::StopAllCoroutines() { Sequencer::StopAll(this); }

}  // namespace eng
