#include "data/BlockKinds.h"

#include <array>

namespace {

using K = BLOCK_STATE;

// One row per kind, in number order (Of indexes by number). The behaviour kinds (gate, the V
// blocks, rotate, rail) keep the look and material of their templates; the pieces of a rotate or
// rail block take a plain kind of their own.
// clang-format off
constexpr std::array<BlockKind, 11> kKinds{{
    {.id = K::NONE, .look = "Material/Block_Middle"},  // an unset kind looks like a middle block
    {.id = K::TARGET, .physicMaterial = "Material/Block", .tag = "Target", .look = "Material/Block_Target_0",
     .points = 50, .target = true, .labelKo = "타겟", .labelEn = "Target"},
    {.id = K::BLOCK_HIGH, .physicMaterial = "Material/High", .tag = "Block", .look = "Material/Block_High",
     .sound = "Block_High", .points = 5, .labelKo = "높음 (잘 튐)", .labelEn = "High (bouncy)"},
    {.id = K::BLOCK_MIDDLE, .physicMaterial = "Material/Middle", .tag = "Block", .look = "Material/Block_Middle",
     .sound = "Block_Middle", .points = 3, .labelKo = "중간", .labelEn = "Middle"},
    {.id = K::BLOCK_LOW, .physicMaterial = "Material/Low", .tag = "Block", .look = "Material/Block_Low",
     .sound = "Block_Low", .touchClip = "Low", .sparks = false, .labelKo = "낮음 (부드러움)", .labelEn = "Low (soft)"},
    {.id = K::BLOCK_GAMEOVER, .physicMaterial = "Material/Block", .tag = "Block", .look = "Material/Block_Gameover",
     .sound = "Block_Gameover", .touchClip = "Gameover", .endsShot = true, .labelKo = "게임 오버",
     .labelEn = "Game over"},
    {.id = K::BLOCK_GATE, .build = BlockBuild::Gate, .palette = MAPTOOL_OBJECT_STATE::Gate},
    {.id = K::BLOCK_V_CW, .palette = std::nullopt},
    {.id = K::BLOCK_V_CCW, .palette = std::nullopt},
    {.id = K::BLOCK_ROTATE, .build = BlockBuild::Rotate, .palette = MAPTOOL_OBJECT_STATE::Rotate},
    {.id = K::BLOCK_RAIL, .build = BlockBuild::Rail, .palette = MAPTOOL_OBJECT_STATE::Rail},
}};
// clang-format on

constexpr bool InNumberOrder() {
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (static_cast<std::size_t>(kKinds[i].id) != i) return false;
    return kKinds.size() == EnumEntries(BLOCK_STATE{}).size();
}
static_assert(InNumberOrder(), "one row per BLOCK_STATE, in number order");

}  // namespace

const BlockKind& BlockKinds::Of(BLOCK_STATE id) {
    const auto n = static_cast<std::size_t>(id);
    return n < kKinds.size() ? kKinds[n] : kKinds[0];
}

const BlockKind* BlockKinds::OnPalette(MAPTOOL_OBJECT_STATE entry) {
    if (entry == MAPTOOL_OBJECT_STATE::Nor) return nullptr;
    for (const BlockKind& k : kKinds)
        if (k.palette == entry) return &k;
    return nullptr;
}

std::span<const BlockKind> BlockKinds::All() { return kKinds; }
