#include "data/MapTableInfo.h"

#include "platform/core/Log.h"

std::vector<PairedBlock> MapTableInfo::PairBlocks() const {
    std::vector<PairedBlock> out;
    out.reserve(Blocks.size());
    std::size_t r = 0, l = 0;
    for (const BlockData& b : Blocks) {
        PairedBlock p;
        p.block = &b;
        if (b.state == BLOCK_STATE::BLOCK_ROTATE) {
            if (r < RotateBlocks.size()) p.rotate = &RotateBlocks[r];
            else p.missingExtra = true;
            ++r;
        } else if (b.state == BLOCK_STATE::BLOCK_RAIL) {
            if (l < RailBlocks.size()) p.rail = &RailBlocks[l];
            else p.missingExtra = true;
            ++l;
        }
        out.push_back(p);
    }
    return out;
}

std::string MapTableInfo::PairingProblem() const {
    std::size_t rotates = 0, rails = 0;
    for (const BlockData& b : Blocks) {
        if (b.state == BLOCK_STATE::BLOCK_ROTATE) ++rotates;
        if (b.state == BLOCK_STATE::BLOCK_RAIL) ++rails;
    }
    std::string why;
    if (rotates != RotateBlocks.size())
        why = eng::Cat(rotates, " rotate blocks but ", RotateBlocks.size(), " RotateBlocks records");
    if (rails != RailBlocks.size())
        why += eng::Cat(why.empty() ? "" : "; ", rails, " rail blocks but ", RailBlocks.size(), " RailBlocks records");
    for (const RailBlockData& rail : RailBlocks)
        if (!(rail.moveTime != 0)) {
            why += eng::Cat(why.empty() ? "" : "; ", "a rail with moveTime 0");
            break;
        }
    return why;
}
