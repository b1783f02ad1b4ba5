#include "platform/core/Object.h"

#include <memory>
#include <mutex>
#include <vector>

namespace eng::handles {
namespace {

// The table is the process's, not a context's: a handle must stay checkable after the context
// of its object is gone (a test's left-over handle, a checker thread's). Slots come in blocks
// that are never freed; a released slot waits in the free list for its next object.
constexpr std::size_t kBlock = 1024;

struct Table {
    std::mutex mutex;
    std::vector<std::unique_ptr<Slot[]>> blocks;
    std::vector<Slot*> free;
};

Table& TheTable() {
    static Table* table = new Table;  // never freed: objects may still go during exit
    return *table;
}

}  // namespace

Slot* Acquire() {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    if (t.free.empty()) {
        t.blocks.push_back(std::make_unique<Slot[]>(kBlock));
        Slot* block = t.blocks.back().get();
        for (std::size_t i = kBlock; i-- > 0;) t.free.push_back(&block[i]);
    }
    Slot* s = t.free.back();
    t.free.pop_back();
    return s;
}

void Release(Slot* slot) {
    slot->generation.fetch_add(1, std::memory_order_relaxed);
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    t.free.push_back(slot);
}

}  // namespace eng::handles
