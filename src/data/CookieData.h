#pragma once
// One fortune cookie of a layout; its array position is its cookie number.
#include "platform/core/Math.h"

struct CookieData {
    eng::Vector3 pos;
    int cookieId = 0;  // the editor's creation number; play numbers cookies by position

    template <class V>
    void Fields(V& v) {
        v("pos", pos);
        v("cookieId", cookieId);
    }
    bool operator==(const CookieData&) const = default;
};
