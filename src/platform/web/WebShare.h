#pragma once
// Sharing a saved picture from a browser: the Web Share API with the file where the browser can
// share files (a phone's share sheet), else a download of it.
#include <functional>
#include <string>

namespace eng {

class WebShare {
public:
    /// Offers the file at `path` (in the page's file system) as `name`; `done` runs on the main
    /// thread once the share sheet closed or the download started: true when shared or
    /// downloaded, false with the reason when cancelled or refused.
    static void Offer(const std::string& path, const std::string& name,
                      std::function<void(bool ok, const std::string& why)> done);
};

}  // namespace eng
