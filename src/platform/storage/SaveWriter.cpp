#include "platform/storage/SaveWriter.h"

#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/os/Files.h"

namespace platform::storage {

namespace {

struct Job {
    std::string path;
    std::string text;
    SaveWriter::Done done;
};

struct Ended {
    SaveWriter::Done done;
    bool written = false;
};

// The queue and its worker. The worker is started by the first write and lives as long as the
// process; at exit everything queued is written first (ExitGuard).
struct Writer {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> queue;
    std::deque<Ended> ended;
    int undelivered = 0;  // submitted, completion not yet run or dropped
    int unwritten = 0;    // submitted, write not yet ended
    std::thread worker;
    pid_t owner = ::getpid();

    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        while (true) {
            changed.wait(lock, [this] { return !queue.empty(); });
            Job job = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            bool written = false;
            try {
                os::Files::replaceAtomically(job.path, job.text);
                written = true;
            } catch (const std::exception&) {
            }
            lock.lock();
            ended.push_back({std::move(job.done), written});
            --unwritten;
            changed.notify_all();
        }
    }

    void waitUntilWritten() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return unwritten == 0; });
    }
};

Writer& writer() {
    static Writer* state = new Writer();  // never freed: the worker may still wait on it at exit
    // A process forked from one with a worker has no worker thread: it starts with a writer of its own
    // (the parent's cannot be used or freed there).
    if (state->owner != ::getpid()) state = new Writer();
    return *state;
}

// Program exit waits until everything queued is written.
struct ExitGuard {
    ~ExitGuard() { SaveWriter::finish(); }
} exitGuard;

}  // namespace

void SaveWriter::submit(const std::string& path, std::string text, Done done) {
    Writer& w = writer();
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        w.queue.push_back({path, std::move(text), std::move(done)});
        ++w.unwritten;
        ++w.undelivered;
        if (!w.worker.joinable()) w.worker = std::thread([&w] { w.run(); });
    }
    w.changed.notify_all();
}

void SaveWriter::deliver() {
    Writer& w = writer();
    while (true) {
        Ended next;
        {
            std::lock_guard<std::mutex> lock(w.mutex);
            if (w.ended.empty()) return;
            next = std::move(w.ended.front());
            w.ended.pop_front();
            --w.undelivered;
        }
        // Outside the lock: a completion may submit the next write.
        if (next.done) next.done(next.written);
    }
}

void SaveWriter::drain() {
    writer().waitUntilWritten();
    deliver();
}

void SaveWriter::finish() {
    Writer& w = writer();
    w.waitUntilWritten();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.undelivered -= static_cast<int>(w.ended.size());
    w.ended.clear();
}

int SaveWriter::pending() {
    Writer& w = writer();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.undelivered;
}

}  // namespace platform::storage
