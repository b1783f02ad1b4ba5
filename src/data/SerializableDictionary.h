#pragma once
// A dictionary whose text form is two parallel arrays, "keys" and "values": the layout table
// and the editor's save file use it.
#include <string>
#include <vector>

#include "data/OrderedDictionary.h"
#include "platform/core/Log.h"

template <class TKey, class TValue>
class SerializableDictionary : public OrderedDictionary<TKey, TValue> {
public:
    std::vector<TKey> keys;
    std::vector<TValue> values;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("keys", keys);
        v("values", values);
    }

    /// Fills the two lists from the dictionary, in its order.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [k, val] : *this) {
            keys.push_back(k);
            values.push_back(val);
        }
    }

    /// Rebuilds the dictionary from the two lists; false with the reason when they differ in
    /// length or repeat a key (the dictionary is then partly filled and must not be used).
    bool OnAfterDeserialize(std::string& error) {
        this->Clear();
        if (keys.size() != values.size()) {
            error = eng::Cat(
                "there are ", keys.size(), " keys and ", values.size(),
                " values after deserialization. Make sure that both key and value types are serializable.");
            return false;
        }
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (!this->Add(keys[i], values[i], &error)) return false;
        return true;
    }
};
