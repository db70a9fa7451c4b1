/*
 * Holds the one process-wide state behind the static Lib calls: the application's identity, the
 * stage with its root sprite, the backend and an optional clock source. A run goes setPackage,
 * setBackend, then create, which builds the stage, has the backend open a window on it, runs the
 * start callback through guard and enters the backend's loop. An error escaping a guarded callback
 * passes to rethrow, which either returns because a listener handled it or ends the process.
 * shutdown takes the state apart in a fixed order, and create calls it itself when the loop
 * reports that it has ended for good.
 */
#include "platform/Lib.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/display/LoaderInfo.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/UncaughtErrorEvent.h"
#include "platform/os/Process.h"
#include "platform/os/StorageFolder.h"
#include "runtime/Numbers.h"
#include "runtime/Error.h"

namespace platform {

namespace {

// The program's start for getTimer: taken when the library is loaded.
const auto programStart = std::chrono::steady_clock::now();

struct State {
    std::string company, file, packageId, version;
    std::shared_ptr<display::Stage> stage;
    std::shared_ptr<display::Sprite> current;
    std::unique_ptr<Backend> backend;
    std::function<int32_t()> timer;
};

// Built on the first call, so code that runs during static initialisation can already use it.
State& state() {
    static State s;
    return s;
}

}  // namespace

void Lib::setPackage(const std::string& company, const std::string& file, const std::string& packageId,
                     const std::string& version) {
    auto& s = state();
    s.company = company;
    s.file = file;
    s.packageId = packageId;
    s.version = version;
}

const std::string& Lib::company() { return state().company; }
const std::string& Lib::file() { return state().file; }
const std::string& Lib::packageId() { return state().packageId; }
const std::string& Lib::version() { return state().version; }

// Worked out anew on each call, so it follows the latest setPackage.
std::string Lib::storageFolder() { return os::StorageFolder::forApplication(state().company, state().file); }

void Lib::create(const std::function<void()>& onCreate, int width, int height, double frameRate, uint32_t color,
                 int flags, const std::string& title, std::nullptr_t, std::nullptr_t) {
    auto& s = state();
    // Checked before anything is changed: a failed create leaves an earlier stage and root in
    // place.
    if (!s.backend) throw runtime::Error("No platform backend installed");
    s.stage = std::make_shared<display::Stage>(width, height, color);
    s.stage->set_frameRate(frameRate);
    s.current = std::make_shared<display::Sprite>();
    // The root is on the stage before the window opens and before onCreate runs, so onCreate can
    // use current(), and rethrow can find the root's loaderInfo if onCreate fails.
    s.stage->addChild(s.current);
    WindowConfig config;
    config.width = width;
    config.height = height;
    config.frameRate = frameRate;
    config.color = color;
    config.flags = flags;
    config.title = title;
    s.backend->open(config, *s.stage);
    // If onCreate throws and a listener prevents the default, guard returns normally and the loop
    // still starts.
    guard(onCreate);
    // False means the caller steps the frames itself, so the stage and backend must outlive this
    // call; shutdown is then left to the caller.
    if (s.backend->run()) shutdown();
}

const std::shared_ptr<display::Sprite>& Lib::current() { return state().current; }
display::Stage* Lib::stage() { return state().stage.get(); }

int32_t Lib::getTimer() {
    auto& t = state().timer;
    if (t) return t();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - programStart);
    return runtime::wrapInt32(ms.count());  // a 32-bit millisecond count wraps after 24.8 days
}

void Lib::setTimer(std::function<int32_t()> source) { state().timer = std::move(source); }

void Lib::guard(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        rethrow(std::current_exception());
    }
}

// Rethrows the error to find its type. A null pointer skips the rethrow and gives an empty text,
// and a thrown null C string gives one too.
std::string Lib::errorText(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (const std::string& s) {
        return s;
    } catch (const char* s) {
        return s ? s : "";
    } catch (...) {
        return "Unknown error";
    }
    return "";
}

// Returns only when a listener prevented the event's default. Before create and after shutdown
// there is no root, so the error goes straight to stderr and the exit.
void Lib::rethrow(std::exception_ptr error) {
    std::string text = errorText(error);
    auto& s = state();
    if (s.current) {
        if (auto info = s.current->get_loaderInfo()) {
            events::UncaughtErrorEvent e(events::UncaughtErrorEvent::UNCAUGHT_ERROR, true, true, error, text);
            bool handled = false;
            try {
                info->get_uncaughtErrorEvents()->dispatchEvent(e);
                handled = e.isDefaultPrevented();
            } catch (...) {
                // A failing handler cannot save the program: the original error is reported.
            }
            if (handled) return;
        }
    }
    // _Exit need not flush stdio buffers, so pending standard output is pushed out here, ahead of
    // the error text.
    std::fflush(stdout);
    std::string head = text + "\n";
    (void)!write(STDERR_FILENO, head.data(), head.size());
    os::Process::writeStackTrace(STDERR_FILENO);
    (void)!write(STDERR_FILENO, "\n", 1);
    // Ends the process without running destructors or atexit handlers, so nothing is torn down
    // here.
    std::_Exit(1);
}

void Lib::showMessageBox(const std::string& caption, const std::string& text) {
    if (auto b = backend()) b->showMessageBox(caption, text);
    else std::cerr << caption << ": " << text << std::endl;
}

void Lib::getURL(const std::string& url, const std::string&) {
    if (auto b = backend()) b->openUrl(url);
    else openUrlExternally(url);
}

void Lib::setBackend(std::unique_ptr<Backend> backend) {
    auto& s = state();
    // The handlers are cleared before the assignment below destroys the old backend, so the stage
    // cannot call into it through them afterwards.
    if (s.stage) {
        s.stage->setDisplayStateHandler(nullptr);
        s.stage->setResizeHandler(nullptr);
    }
    s.backend = std::move(backend);
}
Backend* Lib::backend() { return state().backend.get(); }

void Lib::shutdown() {
    auto& s = state();
    if (s.stage) {
        s.stage->setDisplayStateHandler(nullptr);
        s.stage->setResizeHandler(nullptr);
    }
    // The tree goes first, while the backend and the clock still answer the objects torn down with it.
    auto current = std::move(s.current);
    // Moving both pointers out empties the state first: code that runs while the tree is torn down
    // sees current() and stage() as null.
    auto stage = std::move(s.stage);
    if (stage) {
        while (stage->get_numChildren() > 0) stage->removeChildAt(stage->get_numChildren() - 1);
    }
    current.reset();
    stage.reset();
    s.timer = nullptr;
    s.backend.reset();
}

}  // namespace platform
