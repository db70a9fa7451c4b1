// The real program started where there is no display and no video driver is asked for: it says so in
// one line and ends with the start-up error code instead of running unseen on an off-screen driver.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/TempDataFolder.h"

namespace {

struct Outcome {
    bool ended = false;
    int status = 0;
    std::string errors;
};

// Runs the program with exactly `env` as its environment and collects its standard error. The limit
// only guards against a hang (a program that never ends is killed and reported as not ended).
Outcome runWith(const std::string& program, std::vector<std::string> env) {
    Outcome out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return out;
    }
    int waited = 0;  // tenths of a second without output
    while (waited < 120 * 10) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char buffer[256];
            ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n > 0) {
                out.errors.append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n == 0) break;  // the program closed its standard error: it has ended
        } else {
            ++waited;
        }
    }
    close(fds[0]);
    for (; waited < 120 * 10 && !out.ended; ++waited) {
        out.ended = waitpid(pid, &out.status, WNOHANG) == pid;
        if (!out.ended) usleep(100 * 1000);
    }
    if (!out.ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return out;
}

}  // namespace

TEST(NoDisplayTest, WithoutADisplayTheProgramSaysSoInOneLineAndExitsWithTheStartUpError) {
    auto program =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path() / "brindlemark";
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    testsupport::TempDataFolder data;
    const std::string home = "HOME=" + data.path(), xdg = "XDG_DATA_HOME=" + data.path();
    // No DISPLAY, no WAYLAND_DISPLAY, no SDL_VIDEODRIVER; empty values count as unset.
    for (const auto& env : std::vector<std::vector<std::string>>{
             {"PATH=/usr/bin:/bin", home, xdg},
             {"PATH=/usr/bin:/bin", home, xdg, "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}}) {
        Outcome out = runWith(program.string(), env);
        ASSERT_TRUE(out.ended) << "the program is still running after two minutes";
        ASSERT_TRUE(WIFEXITED(out.status));
        EXPECT_EQ(WEXITSTATUS(out.status), 255);
        EXPECT_EQ(out.errors,
                  "Error: No display to open the window on: DISPLAY and WAYLAND_DISPLAY are not set "
                  "(SDL_VIDEODRIVER=offscreen runs the game without a window)\n");
    }
}
