#pragma once
// Every block kind in one row: what a block of the kind is made of, looks, sounds, scores and
// does when the ball strikes it. Every rule that differs by kind reads this table instead of
// switching on BLOCK_STATE, so a plain kind is one row here (plus its art and sound). Resources
// are named by path or file name so the table needs nothing above this layer.
#include <optional>
#include <span>

#include "data/Enums.h"

/// How a block of a kind is made and read: the template it is made from (by the play scene and, as
/// its variant, by the editor) and the extra record a layout keeps for it. Plain and gate blocks
/// have none; a rotate block pairs with the next RotateBlocks record, a rail block with the next
/// RailBlocks record.
enum class BlockBuild { Plain, Gate, Rotate, Rail };

struct BlockKind {
    BLOCK_STATE id = BLOCK_STATE::NONE;
    BlockBuild build = BlockBuild::Plain;
    /// The editor's palette entry that places a block of the kind; Nor: the entry for the kinds
    /// on the kind toggles; none: the editor does not place it.
    std::optional<MAPTOOL_OBJECT_STATE> palette = MAPTOOL_OBJECT_STATE::Nor;
    const char* physicMaterial = nullptr;  // of the block's box; null: the template's stays
    const char* tag = nullptr;             // of the block and its pieces; null: the template's stay
    const char* look = nullptr;            // render material of the animated child; null: the template's
    const char* sound = nullptr;           // touch sound, a file under Sound/; null: silent
    const char* touchClip = nullptr;       // plays "<clip>_Up" or "<clip>_Down"; null: no animation
    int points = 0;                        // a contact's worth, times the targets hit so far
    bool target = false;                   // counted for the level; takes the colour of its hit order
    bool endsShot = false;                 // a touch ends the shot (the ball is reset)
    bool sparks = true;                    // a touch throws the crash particles
    const char* labelKo = nullptr;         // the editor's kind toggle; null: not offered there
    const char* labelEn = nullptr;
};

class BlockKinds {
public:
    /// The row of `id`; an unknown number reads as the NONE row.
    static const BlockKind& Of(BLOCK_STATE id);
    /// The row the editor's palette entry `entry` places (not Nor, which places the kind chosen on
    /// the kind toggles); null when the entry places no block.
    static const BlockKind* OnPalette(MAPTOOL_OBJECT_STATE entry);
    /// Every row, in kind number order.
    static std::span<const BlockKind> All();
    /// Render material of a target that was hit `colour` (1..7) in order; 0 before any hit.
    static constexpr const char* kTargetColourLook = "Material/Block_Target_";
    /// The same, for colour-blind players: a shape and pattern of its own as well as the colour.
    static constexpr const char* kTargetSafeLook = "Material/Block_Target_Safe_";
};
