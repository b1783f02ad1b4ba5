#pragma once
// One entry of the cookie reward list.
struct CRInfo {
    int id = 0;
    int reward = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("reward", reward);
    }
    bool operator==(const CRInfo&) const = default;
};
