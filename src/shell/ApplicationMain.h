#pragma once

// The shell's static main routine and the window-ready callback.
class ApplicationMain {
public:
    ApplicationMain() = delete;
    static void main();
    static void onCreate();
};
