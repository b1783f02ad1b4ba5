/*
 * Spawns a child with its output redirected and follows it by pid_ until it is reaped. A pid_
 * above zero means a child not yet reaped; Poll and Kill each collect the status, set exitCode_
 * and put pid_ back to -1. Start and the destructor go through Kill, so one object never holds two
 * children.
 */
#include "platform/app/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace eng {

namespace {
// An exit with status 3 gives 3; an end by SIGKILL, signal 9, gives 137.
int StatusToCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}
}  // namespace

ChildProcess::~ChildProcess() { Kill(); }

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args, const std::string& logPath,
                         std::string& error) {
    Kill();
    exitCode_ = -1;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const char* out = logPath.empty() ? "/dev/null" : logPath.c_str();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order added: standard error copies standard output only after that
    // points at the log.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    // posix_spawn, not fork: the parent has other threads (audio, the renderer's), and only a
    // spawn is safe to start from such a process.
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        error = "cannot start '" + program + "': " + std::strerror(rc);
        return false;
    }
    pid_ = pid;
    return true;
}

bool ChildProcess::Poll() {
    if (pid_ <= 0) return true;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return false;
    exitCode_ = r == pid_ ? StatusToCode(status) : -1;
    pid_ = -1;
    return true;
}

void ChildProcess::Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // A signal to this process can interrupt the wait; without the retry the child could stay a
    // zombie.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    exitCode_ = StatusToCode(status);
    pid_ = -1;
}

}  // namespace eng
