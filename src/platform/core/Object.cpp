#include "platform/core/Object.h"

#include <memory>
#include <mutex>
#include <vector>

namespace eng::handles {
namespace {

// The table is the process's, not a context's: a handle must stay checkable after the context
// of its object is gone (a test's left-over handle, a checker thread's). Slots come in blocks
// that are never freed; a released slot waits in a free list for its next object.
//
// Every object made or destroyed takes or gives a slot, so threads keep a cache of free slots
// of their own and meet at the shared table's lock only once per batch: with a checker thread
// per core, one lock taken per object was most of the run.
constexpr std::size_t kBlock = 1024;
constexpr std::size_t kBatch = 256;  // slots moved between a thread's cache and the table at once

struct Table {
    std::mutex mutex;
    std::vector<std::unique_ptr<Slot[]>> blocks;
    std::vector<Slot*> free;
};

Table& TheTable() {
    static Table* table = new Table;  // never freed: objects may still go during exit
    return *table;
}

// Moves a batch of free slots into `into` (making a new block when the table has none left).
void Refill(std::vector<Slot*>& into) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    if (t.free.size() < kBatch) {
        t.blocks.push_back(std::make_unique<Slot[]>(kBlock));
        Slot* block = t.blocks.back().get();
        for (std::size_t i = kBlock; i-- > 0;) t.free.push_back(&block[i]);
    }
    into.insert(into.end(), t.free.end() - kBatch, t.free.end());
    t.free.resize(t.free.size() - kBatch);
}

// Gives `count` slots from the end of `from` back to the table.
void Return(std::vector<Slot*>& from, std::size_t count) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    t.free.insert(t.free.end(), from.end() - static_cast<std::ptrdiff_t>(count), from.end());
    from.resize(from.size() - count);
}

// A thread's free slots; they go back to the table when the thread ends. Objects destroyed on
// this thread after that (during its exit) give their slots straight to the table.
struct Cache {
    std::vector<Slot*> free;
    ~Cache() {
        if (!free.empty()) Return(free, free.size());
        closed = true;
    }
    static inline thread_local bool closed = false;  // trivially destructible: readable to the end
};

thread_local Cache tCache;

}  // namespace

Slot* Acquire() {
    if (Cache::closed) {
        std::vector<Slot*> batch;
        Refill(batch);
        Slot* s = batch.back();
        batch.pop_back();
        Return(batch, batch.size());
        return s;
    }
    std::vector<Slot*>& free = tCache.free;
    if (free.empty()) Refill(free);
    Slot* s = free.back();
    free.pop_back();
    return s;
}

void Release(Slot* slot) {
    slot->generation.fetch_add(1, std::memory_order_relaxed);
    if (Cache::closed) {
        std::vector<Slot*> one{slot};
        Return(one, 1);
        return;
    }
    std::vector<Slot*>& free = tCache.free;
    free.push_back(slot);
    if (free.size() > 2 * kBatch) Return(free, kBatch);
}

}  // namespace eng::handles
