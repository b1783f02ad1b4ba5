#pragma once
// The game's closed sets of values. The numbers are stored in level files and saved records,
// so they never change; the names are the level editor's toggle names (read back with
// CommonUtil::EnumParse). Each list is written once and yields both the enumeration and its
// name table.
#include <array>
#include <cstdint>
#include <string_view>

template <class T>
struct EnumEntry {
    std::string_view name;
    T value;
};

// Laid out by hand: each list keeps its enumerators in number order on as few lines as they fit.
// clang-format off
#define GAME_ENUM_VALUE(name, value) name = value,
#define GAME_ENUM_ENTRY(name, value) EnumEntry<Self>{#name, Self::name},
#define GAME_DEFINE_ENUM(Type, LIST)                                              \
    enum class Type : std::int32_t { LIST(GAME_ENUM_VALUE) };                     \
    constexpr std::string_view EnumTypeName(Type) { return #Type; }               \
    constexpr auto EnumEntries(Type) {                                            \
        using Self = Type;                                                        \
        return std::to_array<EnumEntry<Self>>({LIST(GAME_ENUM_ENTRY)});           \
    }

// Kind of a block; what each kind is and does is its row in data/BlockKinds. Level records
// default to BLOCK_MIDDLE.
#define GAME_BLOCK_STATE(X) \
    X(NONE, 0) X(TARGET, 1) X(BLOCK_HIGH, 2) X(BLOCK_MIDDLE, 3) X(BLOCK_LOW, 4) \
    X(BLOCK_GAMEOVER, 5) X(BLOCK_GATE, 6) X(BLOCK_V_CW, 7) X(BLOCK_V_CCW, 8)   \
    X(BLOCK_ROTATE, 9) X(BLOCK_RAIL, 10)
GAME_DEFINE_ENUM(BLOCK_STATE, GAME_BLOCK_STATE)

// Edge of the field the cannon stands on.
#define GAME_CANNON_DIRECTION(X) X(BOTTOM, 0) X(LEFT, 1) X(RIGHT, 2) X(TOP, 3)
GAME_DEFINE_ENUM(CANNON_DIRECTION, GAME_CANNON_DIRECTION)

// Where a rotate block's hinge sits.
#define GAME_ROTATE_AXIS(X) X(CENTER, 0) X(EDGE, 1)
GAME_DEFINE_ENUM(ROTATE_AXIS, GAME_ROTATE_AXIS)

// The editor's rail direction; level files store degrees instead (RailAngleDegrees).
// HORIZONATAL is the stored spelling of the toggle name.
#define GAME_RAIL_ANGLE(X) X(HORIZONATAL, 0) X(VERTICAL, 1) X(DIAGONAL_1, 2) X(DIAGONAL_2, 3)
GAME_DEFINE_ENUM(RAIL_ANGLE, GAME_RAIL_ANGLE)

// The level editor's mode.
#define GAME_TOOL_STATE(X) X(NONE, 0) X(SET, 1) X(TEST, 2)
GAME_DEFINE_ENUM(TOOL_STATE, GAME_TOOL_STATE)

// What a drop from the editor's palette creates.
#define GAME_MAPTOOL_OBJECT_STATE(X) X(Nor, 0) X(Gate, 1) X(Rotate, 2) X(Rail, 3) X(V_Obj, 4)
GAME_DEFINE_ENUM(MAPTOOL_OBJECT_STATE, GAME_MAPTOOL_OBJECT_STATE)

// A level's progress.
#define GAME_STAGE_STATE(X) X(Open, 0) X(Lock, 1) X(Clear, 2)
GAME_DEFINE_ENUM(StageState, GAME_STAGE_STATE)

// Ownership of one skin.
#define GAME_SKINSTATE(X) X(Lock, 0) X(Open, 1) X(Get, 2)
GAME_DEFINE_ENUM(SKINSTATE, GAME_SKINSTATE)

// One fortune cookie of a level.
#define GAME_COOKIE_STATE(X) X(NONE, 0) X(TARGET, 1) X(GET, 2)
GAME_DEFINE_ENUM(COOKIE_STATE, GAME_COOKIE_STATE)

// Prize inside one cookie of the fortune-cookie popup.
#define GAME_COOKIE_REWARD_ITEMS(X) X(NONE, 0) X(SKIN, 1) X(GOLD, 2)
GAME_DEFINE_ENUM(COOKIE_REWARD_ITEMS, GAME_COOKIE_REWARD_ITEMS)

// Alignment of a number drawn with digit sprites.
#define GAME_TTS_ALING(X) X(LEFT, 0) X(CENTER, 1) X(RIGHT, 2)
GAME_DEFINE_ENUM(TTS_ALING, GAME_TTS_ALING)

// Background music; END plays nothing.
#define GAME_BGM_SOUND_TYPE(X) X(TITLE, 0) X(INGAME, 1) X(RESULT, 2) X(FORTUNECOOKIE, 3) X(END, 4)
GAME_DEFINE_ENUM(BGM_SOUND_TYPE, GAME_BGM_SOUND_TYPE)

// Effect sounds; END plays nothing.
#define GAME_EFFECT_SOUND_TYPE(X)                                                            \
    X(BALL_TARGET_1, 0) X(BALL_TARGET_2, 1) X(BALL_TARGET_3, 2) X(BALL_TARGET_4, 3)          \
    X(BALL_TARGET_5, 4) X(BALL_TARGET_6, 5) X(BALL_TARGET_7, 6) X(BALL_BLOCK_HIGH, 7)        \
    X(BALL_BLOCK_MIDDLE, 8) X(BALL_BLOCK_LOW, 9) X(BALL_BLOCK_GAMEOVER, 10)                  \
    X(BALL_NORMAL, 11) X(SHOT, 12) X(BASKET_IN, 13) X(GOAL, 14) X(GOAL_FOUNTAIN, 15)         \
    X(COIN, 16) X(COOKIE_BREAK, 17) X(COOKIE_GET, 18) X(CLEAR, 19) X(CLEAR_ROLLING, 20)      \
    X(CLEAR_COIN, 21) X(CLEAR_STAR, 22) X(REWARD_OPEN, 23) X(REWARD_GET, 24) X(FAIL, 25)     \
    X(BUTTON, 26) X(POPUP_OPEN, 27) X(POPUP_CLOSE, 28) X(GOTCHA_BALL_DROP, 29)               \
    X(GOTCHA_HANDLE_1, 30) X(GOTCHA_HANDLE_2, 31) X(GOTCHA_HANDLE_3, 32) X(END, 33)
GAME_DEFINE_ENUM(EFFECT_SOUND_TYPE, GAME_EFFECT_SOUND_TYPE)

// Names of the block touch animations (blocks play their clips by name).
#define GAME_ANI_STATE(X) \
    X(NONE, 0) X(HIGH_UP, 1) X(HIGH_DOWN, 2) X(LOW_UP, 3) X(LOW_DOWN, 4) X(GAMEOVER_UP, 5) X(GAMEOVER_DOWN, 6)
GAME_DEFINE_ENUM(ANI_STATE, GAME_ANI_STATE)

// Phases of playing a level (carried, not consulted: play runs on flags).
#define GAME_GAME_STATE(X) X(NONE, 0) X(READY, 1) X(PLAY, 2) X(RESET, 3) X(RESULT, 4)
GAME_DEFINE_ENUM(GAME_STATE, GAME_GAME_STATE)

// Declared types with no rule of their own.
#define GAME_V_OBJECT_ROTATE(X) X(CLOCKWISE, 0) X(COUNTERCLOCKWISE, 1)
GAME_DEFINE_ENUM(V_OBJECT_ROTATE, GAME_V_OBJECT_ROTATE)

#define GAME_TOGGLE_KIND(X) X(NONE, -1) X(Target, 0) X(High, 1) X(Middle, 2) X(Low, 3) X(NoTouch, 4)
GAME_DEFINE_ENUM(TOGGLE_KIND, GAME_TOGGLE_KIND)
// clang-format on

/// Degrees a rail record stores for the editor's rail direction.
constexpr int RailAngleDegrees(RAIL_ANGLE a) {
    switch (a) {
        case RAIL_ANGLE::HORIZONATAL: return 0;
        case RAIL_ANGLE::VERTICAL: return 90;
        case RAIL_ANGLE::DIAGONAL_1: return 45;
        case RAIL_ANGLE::DIAGONAL_2: return -45;
    }
    return 0;
}

/// The enumerator name of `value`; empty when the number has no name.
template <class T>
constexpr std::string_view EnumName(T value) {
    for (const auto& e : EnumEntries(T{}))
        if (e.value == value) return e.name;
    return {};
}
