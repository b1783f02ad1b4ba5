#include "objects/BlockBuilds.h"

namespace {
// Filled once at start, read from every context and thread after.
std::vector<BlockBuildEntry>& Table() {
    static std::vector<BlockBuildEntry> table;
    return table;
}
}  // namespace

void BlockBuilds::Register(const BlockBuildEntry& entry) {
    for (BlockBuildEntry& e : Table())
        if (e.build == entry.build) {
            e = entry;
            return;
        }
    Table().push_back(entry);
}

const BlockBuildEntry* BlockBuilds::Of(BlockBuild build) {
    for (const BlockBuildEntry& e : Table())
        if (e.build == build) return &e;
    return nullptr;
}

const std::vector<BlockBuildEntry>& BlockBuilds::All() { return Table(); }
