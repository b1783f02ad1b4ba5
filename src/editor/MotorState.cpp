/*
 * Passes the typed motor value on to the manager; while the text is not yet a number, the last
 * value stays in force.
 */
#include "editor/MotorState.h"

#include "editor/MapToolManager.h"
#include "editor/OptionPanel.h"
#include "platform/ui/UIInput.h"

void MotorState::ChangeVelocity() {
    eng::UIInput* field = eng::UIInput::current;
    if (!field) return;
    std::optional<float> v = ParseFieldFloat(field->value());
    if (!v) return;
    MotorSpeed = *v;
    if (MapToolManager* tool = MapToolManager::Instance) tool->SetMotorSpeed(MotorSpeed);
}
