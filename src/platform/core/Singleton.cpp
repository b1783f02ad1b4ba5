#include "platform/core/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace eng {

namespace {
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> r;
    return r;
}
}  // namespace

bool RegisterSingletonReset(void (*reset)()) {
    Resets().push_back(reset);
    return true;
}

void ResetAllSingletons() {
    for (auto* r : Resets()) r();
}

std::string BareTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && d) ? d.get() : mangled;
    size_t lt = name.find('<');
    std::string head = lt == std::string::npos ? name : name.substr(0, lt);
    size_t colon = head.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace eng
