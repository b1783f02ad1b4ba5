/*
 * Runs jobs as child processes of a given program, with at most `parallel` alive at a time. Run
 * fills the free places, waits for any child to end, records its exit code and reports it, then
 * fills up again. The map from process id to job index ties an ended child to its job, so jobs may
 * finish in any order.
 */
#include "WorkerPool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

extern char** environ;

std::string WorkerPool::SelfPath() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

namespace {

pid_t Spawn(const std::string& program, const WorkerJob& job, std::string& error) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), job.args.begin(), job.args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, job.logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open above: stderr becomes a copy of the stdout that already points to the
    // log.
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &fa, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
        error = "cannot start a worker (" + program + "): " + std::strerror(rc);
        return -1;
    }
    return pid;
}

}  // namespace

bool WorkerPool::Run(const std::string& program, std::vector<WorkerJob>& jobs, int parallel,
                     void (*onDone)(const WorkerJob&, void*), void* user, std::string& error) {
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    bool ok = true;
    while (next < jobs.size() || !running.empty()) {
        // After a failed start no further jobs begin, but the loop goes on until the running
        // children have been collected.
        while (ok && next < jobs.size() && static_cast<int>(running.size()) < parallel) {
            pid_t pid = Spawn(program, jobs[next], error);
            if (pid < 0) {
                ok = false;
                break;
            }
            running[pid] = next++;
        }
        if (running.empty()) break;
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            error = std::string("waiting for workers failed: ") + std::strerror(errno);
            return false;
        }
        auto it = running.find(pid);
        // A child that this pool did not start is ignored.
        if (it == running.end()) continue;
        WorkerJob& job = jobs[it->second];
        running.erase(it);
        // A child ended by a signal gets 128 plus its number, as in a shell: signal 9 gives 137.
        job.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        if (onDone) onDone(job, user);
    }
    return ok;
}
