#include "support/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testing_support {
namespace {

// The pointers borrow the caller's strings, which must stay alive until exec; the null entry ends
// the list.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// In the child: stdout and stderr to `fd` (or /dev/null), then exec; never returns.
[[noreturn]] void Exec(const std::string& program, const std::vector<std::string>& args, int fd) {
    if (fd < 0) fd = ::open("/dev/null", O_WRONLY);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    std::vector<char*> argv = Argv(program, args);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, double limitSeconds) {
    ProcessResult r;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return r;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
        Exec(program, args, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    char buf[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd p{pipeFds[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) == 0) {
            r.timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
        if (n <= 0) break;
        r.out.append(buf, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    struct rusage usage {};
    if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid) {
        if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
        r.peakKb = usage.ru_maxrss;
    }
    return r;
}

BackgroundProcess::BackgroundProcess(const std::string& program, const std::vector<std::string>& args) {
    pid_ = ::fork();
    if (pid_ == 0) Exec(program, args, -1);
}

BackgroundProcess::~BackgroundProcess() { Kill(); }

bool BackgroundProcess::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        // This call has reaped the child, so its id may be reused and must not be signalled again.
        pid_ = -1;
        return false;
    }
    return true;
}

void BackgroundProcess::Pause() {
    if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void BackgroundProcess::Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

double BackgroundProcess::SignalAndWait(int signal, double limitSeconds) {
    if (pid_ <= 0) return -1;
    const auto start = std::chrono::steady_clock::now();
    ::kill(pid_, signal);
    for (;;) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(limitSeconds)) {
            Kill();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace testing_support
