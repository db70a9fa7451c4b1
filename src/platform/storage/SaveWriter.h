#pragma once
#include <functional>
#include <string>

namespace platform::storage {

// Writes save files on a worker thread, one at a time and in the order given, so that the disk work
// (write, sync, rename, folder sync) never blocks a frame. Every write is os::Files::replaceAtomically:
// a crash at any moment leaves the earlier file or the new one. The outcome of each write is handed
// back on the main thread by deliver(), which the platform calls before every frame.
class SaveWriter {
public:
    // True when the text is durably in place of the file; false when the write failed (the earlier
    // file stays).
    using Done = std::function<void(bool written)>;

    // Queues the text for the file at `path`; writes for one path land in the order submitted, so the
    // newest one is the file's content once they are all done.
    static void submit(const std::string& path, std::string text, Done done);
    // Runs the completions of the writes that have ended, in order, on the calling thread.
    static void deliver();
    // Waits until every write submitted so far has ended, then delivers their completions.
    static void drain();
    // Waits until every write submitted so far has ended; their completions are dropped. Program exit
    // calls it, so no save is lost on a normal quit.
    static void finish();
    // Writes submitted whose completions have not yet been delivered.
    static int pending();
};

}  // namespace platform::storage
