#pragma once
#include <cstddef>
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
    // Memory the program releases stays in one heap shared by all its threads, for its next requests,
    // instead of going back to the system (where the C library allows it; elsewhere nothing changes).
    static void keepReleasedMemory();
    // Takes `bytes` of the heap from the system now, each page touched once, and releases them: later
    // requests then find those pages in memory instead of faulting them in.
    static void warmHeap(std::size_t bytes);
};

}  // namespace platform::os
