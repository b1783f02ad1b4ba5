/*
 * Turns the rail panel's toggles and fields into calls on the manager; text that does not parse
 * changes nothing, and the static rules need neither field nor manager.
 */
#include "editor/RailState.h"

#include <algorithm>

#include "editor/MapToolManager.h"
#include "platform/ui/UIInput.h"

void RailState::Pass(RAIL_ANGLE value) {
    if (MapToolManager* tool = MapToolManager::Instance) tool->SetRailState(value);
}

std::optional<float> RailState::SpeedOf(std::string_view text) {
    std::optional<float> v = ParseFieldFloat(text);
    // A rail piece needs time to travel: 0 would be no speed at all.
    if (v && *v == 0) v = 1.0f;
    return v;
}

std::optional<int> RailState::LengthOf(std::string_view text) {
    std::optional<int> v = ParseFieldInt(text);
    // Typing 5 yields 350 and 1200 yields 1000. The limits apply to the value passed on, and the
    // field's text is not rewritten here, so the two can differ.
    if (v) v = std::clamp(*v, kMinLength, kMaxLength);
    return v;
}

void RailState::ChangeSpeedValue() {
    eng::UIInput* field = eng::UIInput::current;
    MapToolManager* tool = MapToolManager::Instance;
    if (!field || !tool) return;
    if (auto v = SpeedOf(field->value())) tool->SetRailSpeed(*v);
}

void RailState::ChangeLengthValue() {
    eng::UIInput* field = eng::UIInput::current;
    MapToolManager* tool = MapToolManager::Instance;
    if (!field || !tool) return;
    if (auto v = LengthOf(field->value())) tool->SetRailLength(*v);
}
