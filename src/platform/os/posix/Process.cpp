#include "platform/os/Process.h"

#include <execinfo.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace platform::os {

bool Process::spawnDetached(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    // Everything the child needs is made before the fork: between fork and exec only async-signal-safe
    // calls are allowed.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Fork twice so that the started program is never left as a zombie of ours.
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Process::executableFolder() {
    char path[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return "";
    std::string exe(path, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "" : exe.substr(0, slash == 0 ? 1 : slash);
}

bool Process::changeDirectory(const std::string& folder) { return !folder.empty() && ::chdir(folder.c_str()) == 0; }

void Process::writeStackTrace(int fd) {
    void* frames[64];
    int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, fd);
}

void Process::keepReleasedMemory() {
#if defined(__GLIBC__)
    // One arena for every thread, so that what a worker releases serves the main thread too; blocks of
    // every size the program asks for come from it (above the mapping threshold each one would be
    // mapped afresh and faulted in again), and its top is not trimmed back to the system.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

void Process::warmHeap(std::size_t bytes) {
    auto* block = static_cast<volatile char*>(std::malloc(bytes));
    if (!block) return;
    for (std::size_t i = 0; i < bytes; i += 4096) block[i] = 0;  // volatile: each page really touched
    std::free(const_cast<char*>(block));
}

}  // namespace platform::os
