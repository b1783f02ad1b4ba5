#include "platform/app/StopSignals.h"

#include <SDL.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>

namespace eng {
namespace {

volatile std::sig_atomic_t g_signal = 0;

// A page has no signals (and no thread to spare for the watchdog): nothing to install there.
#ifndef __EMSCRIPTEN__
int g_wake[2] = {-1, -1};  // the handler writes a byte; the watchdog waits for it

// Only async-signal-safe calls here.
void OnSignal(int sig) {
    if (g_signal != 0) {
        // Asked twice: end now, as the signal would without us.
        ::signal(sig, SIG_DFL);
        ::raise(sig);
        return;
    }
    g_signal = sig;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(g_wake[1], &byte, 1);
}

// Ends the process if the run has not ended within the grace period after the first signal.
void Watchdog() {
    char byte = 0;
    for (;;) {
        const ssize_t n = ::read(g_wake[0], &byte, 1);
        if (n > 0 && g_signal != 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the pipe is gone: no watchdog, never a wrong exit
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(StopSignals::kGraceSeconds));
    ::_exit(128 + static_cast<int>(g_signal));
}

void InstallOnce() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (::pipe2(g_wake, O_CLOEXEC) != 0) return;
    std::thread(Watchdog).detach();
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a blocking call returns, and its caller sees the request
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
}
#else
void InstallOnce() {}
#endif

}  // namespace

void StopSignals::Install() {
    static std::once_flag once;
    std::call_once(once, InstallOnce);
}

bool StopSignals::Requested() { return g_signal != 0; }

}  // namespace eng
