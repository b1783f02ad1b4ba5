// Cat formats without a string stream; log lines (and the names built with it, "Block_3")
// must read exactly as a stream would have written them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>

#include "platform/core/Log.h"

namespace {
template <class V>
std::string Streamed(const V& v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
enum Plain { kPlainThree = 3 };
}  // namespace

TEST(LogCat, EveryKindOfValueReadsAsAStreamWritesIt) {
    const int object = 0;
    const std::string text = "text";
    const char letters[] = "letters";
    const std::pair<std::string, std::string> cases[] = {
        {eng::Cat(0.15f), Streamed(0.15f)},
        {eng::Cat(1.0 / 3.0), Streamed(1.0 / 3.0)},
        {eng::Cat(1e20), Streamed(1e20)},
        {eng::Cat(-0.0f), Streamed(-0.0f)},
        {eng::Cat(std::numeric_limits<double>::infinity()), Streamed(std::numeric_limits<double>::infinity())},
        {eng::Cat(2.5L), Streamed(2.5L)},
        {eng::Cat(std::numeric_limits<long long>::min()), Streamed(std::numeric_limits<long long>::min())},
        {eng::Cat(std::numeric_limits<std::uint64_t>::max()), Streamed(std::numeric_limits<std::uint64_t>::max())},
        {eng::Cat(std::size_t{42}), Streamed(std::size_t{42})},
        {eng::Cat(short{-7}), Streamed(short{-7})},
        {eng::Cat(std::uint8_t{65}), Streamed(std::uint8_t{65})},
        {eng::Cat('x'), Streamed('x')},
        {eng::Cat(true, false), "10"},
        {eng::Cat(kPlainThree), Streamed(kPlainThree)},
        {eng::Cat(&object), Streamed(&object)},
        {eng::Cat(static_cast<const void*>(nullptr)), Streamed(static_cast<const void*>(nullptr))},
        {eng::Cat(text, letters, std::string_view("view")), "textlettersview"},
        {eng::Cat("Block_", 3, "_", 1.5f), "Block_3_1.5"},
        {eng::Cat(), ""},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST(LogCat, ANullStringAddsNothing) {
    const char* none = nullptr;
    EXPECT_EQ(eng::Cat("a", none, "b"), "ab");
}
