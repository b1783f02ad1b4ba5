#include "data/MapTableInfo.h"

#include "data/BlockKinds.h"
#include "platform/core/Log.h"

std::vector<PairedBlock> MapTableInfo::PairBlocks() const {
    std::vector<PairedBlock> out;
    out.reserve(Blocks.size());
    std::size_t r = 0, l = 0;
    for (const BlockData& b : Blocks) {
        PairedBlock p;
        p.block = &b;
        const BlockBuild build = BlockKinds::Of(b.state).build;
        if (build == BlockBuild::Rotate) {
            if (r < RotateBlocks.size()) p.rotate = &RotateBlocks[r];
            else p.missingExtra = true;
            ++r;
        } else if (build == BlockBuild::Rail) {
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
        const BlockBuild build = BlockKinds::Of(b.state).build;
        if (build == BlockBuild::Rotate) ++rotates;
        if (build == BlockBuild::Rail) ++rails;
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

std::vector<std::string> MapTableInfo::PlayProblems() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < Blocks.size(); ++i)
        if (EnumName(Blocks[i].state).empty())
            out.push_back(
                eng::Cat("Blocks[", i, "].state: ", static_cast<int>(Blocks[i].state), " is not a block kind"));
    if (EnumName(dir).empty()) out.push_back(eng::Cat("dir: ", static_cast<int>(dir), " is not a side of the field"));
    // Written as a negated comparison so that NaN is reported too.
    if (!(GoalWidth > 0)) out.push_back(eng::Cat("GoalWidth: ", GoalWidth, " is not above 0"));
    if (!(GoalHeigth > 0)) out.push_back(eng::Cat("GoalHeigth: ", GoalHeigth, " is not above 0"));
    return out;
}

bool MapTableInfo::HasTarget() const {
    for (const BlockData& b : Blocks)
        if (BlockKinds::Of(b.state).target) return true;
    return false;
}
