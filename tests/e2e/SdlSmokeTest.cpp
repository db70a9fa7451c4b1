// The built game on the real SDL backend, under a virtual X display: it opens its window, shows the
// title pages and then the menu, and moves the menu's cursor when a key is pressed. Skipped where
// there is no Xvfb, no X test extension or no X library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#if BRINDLE_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/render/PngCodec.h"
#include "support/TempDataFolder.h"

extern char** environ;

namespace {

// A child process started with the given arguments and extra environment, ended by its id.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::vector<std::string>& env) {
        std::vector<char*> argv, envp;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> all(env);
        for (char** e = environ; *e; ++e) all.emplace_back(*e);
        for (const auto& e : all) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (!running()) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool running() {
        if (pid_ <= 0) return false;
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
        return pid_ > 0;
    }

private:
    pid_t pid_ = -1;
};

std::string onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string list = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        std::string dir = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string candidate = dir + "/" + name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return "";
}

// Waits, a twentieth of a second at a time, until `done` holds or `alive` no longer does. The count
// only guards against a hang (five minutes); nothing here depends on how fast the machine is.
bool waitFor(const std::function<bool()>& done, const std::function<bool()>& alive) {
    for (int i = 0; i < 6000; ++i) {
        if (done()) return true;
        if (!alive()) return done();
        usleep(50000);
    }
    return false;
}

Window findWindow(Display* display, Window parent, const std::string& title) {
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (title == name) found = children[i];
            XFree(name);
        }
        if (!found) found = findWindow(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

// Whether the window shows frame `frame` of the page sheet, each pixel doubled.
bool shows(Display* display, Window window, const platform::display::BitmapData& sheet, int frame) {
    XImage* image = XGetImage(display, window, 0, 0, 480, 512, AllPlanes, ZPixmap);
    if (!image) return false;
    int differing = 0;
    for (int y = 0; y < 512; y += 2)
        for (int x = 0; x < 480; x += 2)
            differing +=
                (XGetPixel(image, x, y) & 0xFFFFFF) != (sheet.getPixel32(frame * 240 + x / 2, y / 2) & 0xFFFFFF);
    XDestroyImage(image);
    return differing == 0;
}

}  // namespace

TEST(SdlSmoke, TheGameShowsItsTitleAndMovesTheCursorOnAKey) {
    const std::string xvfb = onPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "no Xvfb";
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (!xtst) GTEST_SKIP() << "no X test extension (libXtst.so.6)";
    using FakeKey = int (*)(Display*, unsigned int, Bool, unsigned long);
    auto fakeKey = reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent"));
    ASSERT_NE(fakeKey, nullptr);
    auto sheet = platform::render::PngCodec::readFile(std::string(BRINDLE_SOURCE_DIR) + "/assets/sprites/paper.png");
    ASSERT_TRUE(sheet);

    // A free display number: a server that cannot take it ends at once.
    Display* display = nullptr;
    std::unique_ptr<Child> server;
    std::string name;
    for (int n = 91; n < 120 && !display; ++n) {
        name = ":" + std::to_string(n);
        if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
        server = std::make_unique<Child>(
            std::vector<std::string>{xvfb, name, "-screen", "0", "640x600x24", "-nolisten", "tcp"},
            std::vector<std::string>{});
        waitFor([&] { return (display = XOpenDisplay(name.c_str())) != nullptr; }, [&] { return server->running(); });
    }
    if (!display) GTEST_SKIP() << "Xvfb did not start";
    // Windows come and go while the game starts: a query about one already gone fails and counts as not
    // found, instead of Xlib's default handler ending the test program.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

    testsupport::TempDataFolder data;
    Child game({BRINDLE_GAME}, {"DISPLAY=" + name, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    auto alive = [&] { return game.running(); };
    Window window = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            return (window = findWindow(display, DefaultRootWindow(display), "Brindlemark: The Return of Morvath")) !=
                   0;
        },
        alive))
        << "no game window";
    XWindowAttributes attributes;
    ASSERT_TRUE(waitFor(
        [&] { return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable; },
        alive));
    EXPECT_EQ(attributes.width, 480);
    EXPECT_EQ(attributes.height, 512);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);

    EXPECT_TRUE(waitFor([&] { return shows(display, window, *sheet, 0); }, alive)) << "the opening page";
    ASSERT_TRUE(waitFor([&] { return shows(display, window, *sheet, 6); }, alive)) << "the menu, cursor on New Game";
    // The key is held until the game shows it saw it: a press released before the game's next frame is
    // lost, and on a loaded machine a frame can take longer than any fixed hold. No repeats while held.
    const unsigned int down = XKeysymToKeycode(display, XK_Down);
    XAutoRepeatOff(display);
    fakeKey(display, down, True, CurrentTime);
    XSync(display, False);
    EXPECT_TRUE(waitFor([&] { return shows(display, window, *sheet, 7); }, alive)) << "the cursor on Load";
    fakeKey(display, down, False, CurrentTime);
    XSync(display, False);
    EXPECT_TRUE(game.running());
    XCloseDisplay(display);
}

#else

TEST(SdlSmoke, TheGameShowsItsTitleAndMovesTheCursorOnAKey) { GTEST_SKIP() << "built without the X library"; }

#endif
