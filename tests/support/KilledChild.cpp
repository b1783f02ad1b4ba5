/*
 * Forks a child that reports progress through a pipe, kills it after its first report and collects
 * what it had written.
 */
#include "support/KilledChild.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

KillResult RunAndKill(const std::function<void(int reportFd)>& child, int delayUs) {
    KillResult r;
    int fds[2];
    if (::pipe(fds) != 0) return r;
    pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0) {
        ::close(fds[0]);
        child(fds[1]);
        ::_exit(6);  // a child must not return into the test runner
    }
    ::close(fds[1]);
    int v = 0;
    // Blocks until the first report; a child that ends without one closes the pipe, which gives
    // false and skips the delay.
    bool first = ::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v);
    r.lastReported = v;
    if (first) ::usleep(static_cast<useconds_t>(delayUs));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    while (::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) r.lastReported = v;
    ::close(fds[0]);
    // False too when the child exited by itself during the delay.
    r.ok = first && WIFSIGNALED(status);
    r.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    return r;
}

}  // namespace testing_support
