#pragma once
// The C++20 coroutine library under one name. The web toolchain's libc++ (13) has it only as the
// pre-standard <experimental/coroutine>, which its clang (14) still accepts for C++20 coroutines.
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace eng::coro
#endif
