#pragma once
// The editor's rail panel: the direction toggles of new rail blocks, and their speed and length
// fields (a speed of 0 becomes 1; a length is kept between 350 and 1000).
#include "data/Enums.h"
#include "editor/OptionPanel.h"

class RailState : public OptionPanel<RAIL_ANGLE> {
public:
    static constexpr int kMinLength = 350;
    static constexpr int kMaxLength = 1000;

    /// The speed field changed (the toolkit's current input).
    void ChangeSpeedValue();
    /// The length field changed (the toolkit's current input).
    void ChangeLengthValue();
    /// The rules of the two fields, apart from any field: none when nothing changes.
    static std::optional<float> SpeedOf(std::string_view text);
    static std::optional<int> LengthOf(std::string_view text);

protected:
    void Pass(RAIL_ANGLE value) override;
};
