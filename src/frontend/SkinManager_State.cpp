// The `skin` block of the automation state snapshot.
#include "frontend/GotchaMachineItem.h"
#include "frontend/SkinManager.h"
#include "frontend/SkinSelectItem.h"
#include "platform/app/StateSnapshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "progression/GlobalManager.h"

namespace {
const char* Bool(bool b) { return b ? "true" : "false"; }
// On means that a player could press it: enabled, and active along with its parents. A missing
// button counts as off.
bool On(const eng::UIButton* b) { return b && b->isEnabled() && b->gameObject()->activeInHierarchy(); }
}  // namespace

std::string SkinManager::StateJson() const {
    std::string items = "[";
    bool first = true;
    for (const SkinSelectItem* item : CurrentCategoryItems) {
        // Only the page on screen: the others are parked under the hidden holder.
        if (!item->data || !item->gameObject()->activeInHierarchy()) continue;
        const SkinData& d = *item->data;
        items += eng::Cat(first ? "" : ",", "{\"name\":\"Skin_", d.Category, "_", d.Index, "\",\"Id\":", d.Id,
                          ",\"Category\":", d.Category, ",\"Index\":", d.Index,
                          ",\"State\":", static_cast<int>(d.State), ",\"equipped\":", Bool(item->IsEquipped()), "}");
        first = false;
    }
    items += "]";
    const GlobalManager* gm = Progress();
    const char* stage = machine ? GotchaMachineItem::StageName(machine->stage()) : "Idle";
    return eng::Cat("{\"CategoryIndex\":", CategoryIndex, ",\"skinPage\":", skinPage, ",\"items\":", items,
                    ",\"price\":", gm->GetGotchaGoldValue(), ",\"buyEnabled\":", Bool(On(buyButton.get())),
                    ",\"buyAdsEnabled\":", Bool(On(buyAdsButton.get())), ",\"drawing\":", Bool(drawing_),
                    ",\"machine\":\"", stage, "\"}");
}

void SkinManager::RegisterStateBlock() {
    eng::StateSnapshot::AddProvider("skin", [] {
        // The scene's object is looked up at each snapshot and not kept, so one registration
        // serves later visits. Without a SkinManager the block is an empty string.
        const SkinManager* m = eng::GameObject::FindObjectOfType<SkinManager>(true);
        return m ? m->StateJson() : std::string();
    });
}
