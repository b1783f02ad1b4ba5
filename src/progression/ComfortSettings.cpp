#include "progression/ComfortSettings.h"

#include <algorithm>
#include <iterator>

#include "platform/app/StateSnapshot.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/UILabel.h"
#include "progression/SavedKeys.h"

namespace {

struct Values {
    bool loaded = false;
    bool reduceMotion = false;
    TargetColours targets = TargetColours::Standard;
    int textSize = 100;
    AimHand hand = AimHand::Right;
};

bool KnownTextSize(int percent) {
    return std::find(std::begin(ComfortSettings::kTextSizes), std::end(ComfortSettings::kTextSizes), percent) !=
           std::end(ComfortSettings::kTextSizes);
}

// A stored value outside its set (an older or edited store) reads as the default.
Values& Current() {
    Values& v = eng::Context::Current().Get<Values>();
    if (v.loaded) return v;
    v.loaded = true;
    v.reduceMotion = eng::SecurePrefs::GetInt(SavedKeys::ReduceMotion, 0) == 1;
    v.targets = eng::SecurePrefs::GetInt(SavedKeys::TargetColours, 0) == 1 ? TargetColours::Safe
                                                                           : TargetColours::Standard;
    const int size = eng::SecurePrefs::GetInt(SavedKeys::TextSize, 100);
    v.textSize = KnownTextSize(size) ? size : 100;
    v.hand = eng::SecurePrefs::GetInt(SavedKeys::AimHand, 0) == 1 ? AimHand::Left : AimHand::Right;
    return v;
}

const char* Bool(bool b) { return b ? "true" : "false"; }

}  // namespace

bool ComfortSettings::ReduceMotion() { return Current().reduceMotion; }

void ComfortSettings::SetReduceMotion(bool on) {
    Current().reduceMotion = on;
    eng::SecurePrefs::SetInt(SavedKeys::ReduceMotion, on ? 1 : 0);
}

TargetColours ComfortSettings::Targets() { return Current().targets; }

void ComfortSettings::SetTargets(TargetColours colours) {
    Current().targets = colours;
    eng::SecurePrefs::SetInt(SavedKeys::TargetColours, static_cast<int>(colours));
}

int ComfortSettings::TextSize() { return Current().textSize; }

void ComfortSettings::SetTextSize(int percent) {
    if (!KnownTextSize(percent)) {
        eng::Log::Warning(eng::Cat("text size ", percent, " % is not one of 100, 125, 150: kept ", TextSize(), " %"));
        return;
    }
    Current().textSize = percent;
    eng::SecurePrefs::SetInt(SavedKeys::TextSize, percent);
}

int ComfortSettings::NextTextSize(int percent) {
    const auto* at = std::find(std::begin(kTextSizes), std::end(kTextSizes), percent);
    if (at == std::end(kTextSizes) || std::next(at) == std::end(kTextSizes)) return kTextSizes[0];
    return *std::next(at);
}

float ComfortSettings::TextScale() { return static_cast<float>(TextSize()) / 100.0f; }

AimHand ComfortSettings::Hand() { return Current().hand; }

void ComfortSettings::SetHand(AimHand hand) {
    Current().hand = hand;
    eng::SecurePrefs::SetInt(SavedKeys::AimHand, static_cast<int>(hand));
}

std::string ComfortSettings::StateJson() {
    return eng::Cat("{\"reduceMotion\":", Bool(ReduceMotion()), ",\"targetColours\":\"",
                    Targets() == TargetColours::Safe ? "safe" : "standard", "\",\"textSize\":", TextSize(),
                    ",\"aimHand\":\"", Hand() == AimHand::Left ? "left" : "right", "\"}");
}

void ComfortSettings::Register() {
    if (!eng::Context::Current().Once("ComfortSettings::Register")) return;
    eng::StateSnapshot::AddProvider("settings", &ComfortSettings::StateJson);
    eng::UILabel::SetTextScaleSource(&ComfortSettings::TextScale);
}
