#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/Backend.h"

namespace platform {

namespace display {
class Sprite;
class Stage;
}  // namespace display

// The platform's entry points: application identity, the window and its stage, the clock, the
// message box, and the handling of errors that escape platform callbacks.
class Lib {
public:
    // Window flags of create().
    enum WindowFlags : int {
        FULLSCREEN = 1,
        BORDERLESS = 2,
        RESIZABLE = 4,
        HARDWARE = 8,
        VSYNC = 16,
        HW_AA = 32,
        HW_AA_HIRES = 96,
        ALLOW_SHADERS = 128,
        REQUIRE_SHADERS = 256,
        DEPTH_BUFFER = 512,
        STENCIL_BUFFER = 1024,
    };

    // The application's identity; the per-application storage folder is based on it.
    static void setPackage(const std::string& company, const std::string& file, const std::string& packageId,
                           const std::string& version);
    static const std::string& company();
    static const std::string& file();
    static const std::string& packageId();
    static const std::string& version();
    // The folder saves go to: os::StorageFolder::forApplication of the identity (with a trailing '/';
    // not created here). Raises platform::errors::Error when the user has no folder for saved data.
    static std::string storageFolder();

    // Opens the window and its stage, makes `current` a child of the stage, calls onCreate once (an
    // error escaping it goes to rethrow), then runs the backend's event loop. Returns when the loop
    // ends; with the headless backend it returns at once and the caller steps frames.
    static void create(const std::function<void()>& onCreate, int width, int height, double frameRate = 60,
                       uint32_t color = 0xFFFFFF, int flags = RESIZABLE | HARDWARE | VSYNC,
                       const std::string& title = "", std::nullptr_t icon = nullptr,
                       std::nullptr_t stageClass = nullptr);

    // The root display object, a child of the stage (null before create).
    static const std::shared_ptr<display::Sprite>& current();
    static display::Stage* stage();

    // Integer milliseconds since program start. The source is replaceable (the headless backend
    // installs its virtual clock); an empty function restores the real clock.
    static int32_t getTimer();
    static void setTimer(std::function<int32_t()> source);

    // Runs a platform callback; an error escaping it goes to rethrow().
    static void guard(const std::function<void()>& callback);
    // The handling of an error that escaped a callback: an "uncaughtError" event to the root's
    // loaderInfo.uncaughtErrorEvents; unless a listener prevents its default, the error's text, a stack
    // trace and a line end go to stderr and the program exits with code 1.
    static void rethrow(std::exception_ptr error);
    // The text form of an error.
    static std::string errorText(std::exception_ptr error);

    // A modal message box with an OK button; stderr when there is no display.
    static void showMessageBox(const std::string& caption, const std::string& text);
    // Opens the URL in the desktop's browser (see openUrlExternally); headless records it.
    static void getURL(const std::string& url, const std::string& target = "");

    // The backend used by create() and by the message box. The program installs one before anything
    // else (the game: SdlBackend::install(); tests: HeadlessBackend::install()); create() without one
    // raises a runtime::Error.
    static void setBackend(std::unique_ptr<Backend> backend);
    static Backend* backend();
    // Drops the stage, the root, the backend and the clock source (tests; and the end of the run).
    static void shutdown();
};

}  // namespace platform
