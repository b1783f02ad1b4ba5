#pragma once
// The player's comfort and access settings, kept in the encrypting store with the other
// switches: calmer motion, target colours that read without colour, larger text and the hand
// that aims. Every screen reads them through these accessors when it uses them, so a change in
// the settings popup applies at once; the values are cached per engine context.
#include <string>

enum class TargetColours { Standard = 0, Safe = 1 };
enum class AimHand { Right = 0, Left = 1 };

class ComfortSettings {
public:
    /// The text sizes the settings popup steps through, in percent.
    static constexpr int kTextSizes[] = {100, 125, 150};

    /// No screen shake, no slow-motion zoom, no title bobbing; popups fade instead of flying.
    static bool ReduceMotion();
    static void SetReduceMotion(bool on);

    /// Lit targets drawn with a shape and pattern of their own as well as their colour.
    static TargetColours Targets();
    static void SetTargets(TargetColours colours);

    /// 100, 125 or 150.
    static int TextSize();
    static void SetTextSize(int percent);
    /// The size after `percent` in the popup's steps (150 goes back to 100).
    static int NextTextSize(int percent);
    /// TextSize() as a factor (1.25 at 125 %).
    static float TextScale();

    /// The hand that holds the aim: the aim control prefers the other side of the screen.
    static AimHand Hand();
    static void SetHand(AimHand hand);

    /// The state snapshot's "settings" block.
    static std::string StateJson();
    /// Adds the "settings" block and lets every label scale by the text size (once per context).
    static void Register();
};
