#include "objects/BlockObject.h"

#include "objects/BlockBase.h"
#include "platform/core/GameObject.h"

BlockBase* BlockObject::GetBlock() {
    if (parentBlock) return parentBlock;
    if (eng::Transform* p = transform()->parent()) parentBlock = p->gameObject()->GetComponent<BlockBase>();
    // A piece that is the block's own object still finds its block instead of failing the
    // contact rules with nothing.
    if (!parentBlock) parentBlock = gameObject()->GetComponent<BlockBase>();
    return parentBlock;
}

void BlockObject::SetTag(BLOCK_STATE state) {
    switch (state) {
        case BLOCK_STATE::TARGET: gameObject()->tag = "Target"; break;
        case BLOCK_STATE::BLOCK_HIGH:
        case BLOCK_STATE::BLOCK_MIDDLE:
        case BLOCK_STATE::BLOCK_LOW:
        case BLOCK_STATE::BLOCK_GAMEOVER: gameObject()->tag = "Block"; break;
        default: break;
    }
}
