#pragma once
#include <functional>

// The shell's static start-up: the entry point's guard, the main routine and the window-ready callback.
class ApplicationMain {
public:
    ApplicationMain() = delete;

    static constexpr const char* TITLE = "Brindlemark: The Return of Morvath";

    // The entry point's work: static state, then `body` (the main routine), inside a guard. An error
    // reaching the guard shows the "Error" message box (stderr without a display) and gives -1;
    // otherwise 0.
    static int entry(const std::function<void()>& body = &ApplicationMain::main);
    // Class registration, then every class's static state, in a fixed order (later statics read earlier ones).
    static void initStatics();
    // Registers the application's identity and opens the window; returns when the window's loop ends.
    static void main();
    // The window exists: prepares the stage and the working folder, installs the asset catalogue and
    // puts the document object (and with it the game) on the stage.
    static void onCreate();
};
