#pragma once
#include <cstdint>
#include <string>

namespace platform::os {

// File operations that treat what is on disk as untrusted and never leave a half-written file.
// Failures raise platform::errors::Error with the path and the reason.
class Files {
public:
    enum class Read { Missing, Whole, TooLarge };

    // Reads a regular file whole into `out`. Missing: there is nothing at the path. TooLarge: the file
    // holds more than maxBytes (`out` is left empty). Anything that is not a regular file (a folder, a
    // pipe, a device, a loop of links), or a file that cannot be read, raises; nothing is opened that
    // could block or act on being opened.
    static Read readRegular(const std::string& path, int64_t maxBytes, std::string& out);

    // Puts `text` in place of the file at `path` so that a reader, or a crash at any moment, sees the
    // earlier file or the complete new one: a temporary file in the same folder (temporaryPrefix),
    // synced, renamed over the old name, and the folder synced too. Missing folders are created.
    static void replaceAtomically(const std::string& path, const std::string& text);

    // Removes the temporary files replaceAtomically left for `path` (a writer killed mid-write) that are
    // older than `ageSeconds`; younger ones may belong to a writer still at work. Returns the number
    // removed; failures are ignored.
    static int removeStaleTemporaries(const std::string& path, int64_t ageSeconds);

    // Deletes the file at `path`; nothing there is not a failure.
    static void remove(const std::string& path);

    // The name a temporary file for `path` starts with, in the same folder: "." and the file name, then
    // "." and six random characters.
    static std::string temporaryPrefix(const std::string& path);
};

}  // namespace platform::os
