#include "objects/BlockObject.h"

#include "data/BlockKinds.h"
#include "objects/BlockBase.h"
#include "platform/core/GameObject.h"

BlockBase* BlockObject::GetBlock() {
    if (parentBlock) return parentBlock.get();
    if (eng::Transform* p = transform()->parent()) parentBlock = p->gameObject()->GetComponent<BlockBase>();
    // A piece that is the block's own object still finds its block instead of failing the
    // contact rules with nothing.
    if (!parentBlock) parentBlock = gameObject()->GetComponent<BlockBase>();
    return parentBlock.get();
}

void BlockObject::SetTag(BLOCK_STATE state) {
    if (const char* tag = BlockKinds::Of(state).tag) gameObject()->tag = tag;
}
