#pragma once
#include <string>
#include <vector>

namespace platform::os {

// The running process and the processes it starts.
class Process {
public:
    // Starts argv[0] (looked up in PATH) with the arguments, detached: never through a shell, and never
    // left as a child of ours. False when it could not be started.
    static bool spawnDetached(const std::vector<std::string>& argv);
    // The folder of the running executable, or "" when it cannot be found.
    static std::string executableFolder();
    // Makes the folder the working folder; false when that fails.
    static bool changeDirectory(const std::string& folder);
    // Writes the call stack of the caller, one frame a line, to the file descriptor (safe on the way to
    // an abnormal exit: no allocation by the caller).
    static void writeStackTrace(int fd);
};

}  // namespace platform::os
