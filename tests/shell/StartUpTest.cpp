#include <gtest/gtest.h>
#include <stdlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <vector>
#include <string>
#include "game/MenuState.h"
#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Stage.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "shell/ApplicationMain.h"
#include "shell/DocumentClass.h"
#include "tovrina/TovG.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Trace.h"
#include "support/TempDataFolder.h"
#include "tovrina/TovGame.h"
#include "tovrina/util/TovSave.h"

using platform::Lib;
using platform::backend::headless::HeadlessBackend;

namespace {

class ShellTest : public ::testing::Test {
protected:
    std::filesystem::path startDir = std::filesystem::current_path();
    testsupport::TempDataFolder data;
    std::filesystem::path dataDir = data.path();
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    void TearDown() override {
        Lib::shutdown();
        tovrina::TovG::destroyStatics();
        runtime::setTraceSink(nullptr);
        std::filesystem::current_path(startDir);
    }
};

std::filesystem::path executableFolder() { return std::filesystem::canonical("/proc/self/exe").parent_path(); }

// Whether the process has a handler of its own for SIGTERM (from /proc/<pid>/status).
bool catchesSigterm(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1u;
    }
    return false;
}

// A title state whose create fails: start-up then ends through the platform's uncaught-error path.
struct FailingMenu : MenuState {
    void create() override { throw runtime::Error("the title screen could not be built"); }
};

}  // namespace

TEST_F(ShellTest, StartUpOpensTheWindowAndRunsTheFirstStateInsideOnCreate) {
    auto* hb = HeadlessBackend::install();
    std::filesystem::current_path("/");
    ASSERT_EQ(ApplicationMain::entry(), 0);  // headless: create returns once the window is ready

    const auto& config = hb->config();
    EXPECT_EQ(config.width, 480);
    EXPECT_EQ(config.height, 512);
    EXPECT_EQ(config.frameRate, 60.0);
    EXPECT_EQ(config.color, 0u);
    EXPECT_EQ(config.flags, 156);
    EXPECT_EQ(config.title, "Brindlemark: The Return of Morvath");
    EXPECT_EQ(Lib::file(), "Brindlemark");
    EXPECT_EQ(Lib::version(), "0.0.1");

    auto* stage = Lib::stage();
    EXPECT_EQ(stage->get_align(), platform::display::StageAlign::TOP_LEFT);
    EXPECT_EQ(stage->get_scaleMode(), platform::display::StageScaleMode::NO_SCALE);
    EXPECT_NE(Lib::current()->get_loaderInfo(), nullptr);
    EXPECT_EQ(std::filesystem::current_path(), executableFolder());
    EXPECT_NE(platform::assets::Assets::getLibrary("default"), nullptr);

    ASSERT_EQ(Lib::current()->get_numChildren(), 1);
    auto document = std::dynamic_pointer_cast<DocumentClass>(Lib::current()->getChildAt(0));
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->get_numChildren(), 1);
    EXPECT_EQ(document->getChildAt(0).get(), tovrina::TovG::game);
    EXPECT_NE(std::dynamic_pointer_cast<MenuState>(tovrina::TovG::get_state()), nullptr);
    EXPECT_EQ(tovrina::TovG::width, 240);
    EXPECT_EQ(tovrina::TovG::height, 256);

    hb->steps(3);
    EXPECT_EQ(hb->picture().width, 480);
    // The title menu's first page, still fading in from black.
    const uint32_t first = hb->pixel(10, 10);
    EXPECT_EQ(first >> 24, 0xFFu);
    for (int shift : {0, 8, 16}) EXPECT_LT((first >> shift) & 0xFF, 0x20u);
}

TEST_F(ShellTest, TheDocumentAlwaysReportsThePlatformStage) {
    HeadlessBackend::install();
    Lib::create([] {}, 480, 512, 60, 0, 156, "t");
    tovrina::TovG::initStatics();
    runtime::ClassRegistry::add<MenuState, tovrina::TovState>("MenuState");
    auto document = DocumentClass::create();  // not on the display list
    EXPECT_EQ(document->get_stage(), Lib::stage());
    EXPECT_NE(document->get_stage(), nullptr);
}

TEST_F(ShellTest, AnErrorInMainShowsTheErrorBoxAndExitsWithMinusOne) {
    // No backend: the message box falls back to standard error.
    auto run = [] {
        int code = ApplicationMain::entry([] { throw runtime::Error("platform-native could not be loaded"); });
        tovrina::TovG::destroyStatics();  // as the program's main does
        std::exit(code);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(255), "Error: platform-native could not be loaded");
}

TEST_F(ShellTest, AnErrorEscapingStartUpCallbacksPrintsTextAndStackAndExitsWithOne) {
    EXPECT_EXIT(
        {
            HeadlessBackend::install();
            std::exit(ApplicationMain::entry([] {
                runtime::ClassRegistry::add<MenuState, tovrina::TovState>(
                    "MenuState", [] { return std::shared_ptr<MenuState>(std::make_shared<FailingMenu>()); });
                ApplicationMain::main();
            }));
        },
        ::testing::ExitedWithCode(1),
        "the title screen could not be built\n[^\n]*\\[0x[0-9a-f]+\\]");  // text, then the stack
}

// The real program, started as a child process where no window can open: the error reaches the entry
// point's guard before any window exists.
TEST_F(ShellTest, TheProgramWithoutAWindowSystemReportsErrorAndExitsWithMinusOne) {
    auto program = executableFolder().parent_path().parent_path() / "brindlemark";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "brindlemark not built";
    std::string command = "SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy '" + program.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);
    EXPECT_EQ(out.rfind("Error: ", 0), 0u) << out;
}

// The real program on SDL's dummy drivers runs until its window is closed (SDL turns SIGTERM into the
// quit event) and then ends with exit code 0.
TEST_F(ShellTest, TheProgramRunsUntilClosedAndExitsWithZero) {
    auto program = executableFolder().parent_path().parent_path() / "brindlemark";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "brindlemark not built";
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    std::string video = "SDL_VIDEODRIVER=dummy", audio = "SDL_AUDIODRIVER=dummy",
                xdg = "XDG_DATA_HOME=" + dataDir.string();
    char* envp[] = {video.data(), audio.data(), xdg.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp), 0);
    // SIGTERM becomes the quit event once the window system has installed its handler: wait for that
    // (however long start-up takes on this machine) instead of for a fixed time.
    int status = 0;
    while (!catchesSigterm(pid)) {
        ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the program ended by itself";
        usleep(10 * 1000);
    }
    usleep(200 * 1000);  // let it run some frames
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the program ended by itself";
    kill(pid, SIGTERM);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The engine's record holds preferences only: when it cannot be read (something other than a file in its
// place, or no usable data folder) the game starts all the same, with the defaults and one trace line.
TEST_F(ShellTest, AnUnreadableEngineRecordLeavesTheDefaultsAndOneTraceLine) {
    namespace fs = std::filesystem;
    const fs::path folder = dataDir / "Brindlemark Works" / "Brindlemark";
    const fs::path record = folder / "tovrina.sol";
    std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"a folder", [&] { fs::create_directories(record); }},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(record.c_str(), 0600), 0); }},
        {"a loop of links", [&] { fs::create_symlink(record, record); }},
        {"a device", [&] { fs::create_symlink("/dev/zero", record); }},
        {"XDG_DATA_HOME a file",
         [&] {
             std::ofstream(dataDir / "file") << "x";
             setenv("XDG_DATA_HOME", (dataDir / "file").c_str(), 1);
         }},
        {"XDG_DATA_HOME too long", [&] { setenv("XDG_DATA_HOME", ("/" + std::string(PATH_MAX, 'x')).c_str(), 1); }},
    };
    for (auto& [what, makeIt] : cases) {
        fs::remove_all(dataDir / "Brindlemark Works");
        fs::create_directories(folder);
        setenv("XDG_DATA_HOME", dataDir.c_str(), 1);
        makeIt();
        std::vector<std::string> traced;
        runtime::setTraceSink([&](const std::string& line) { traced.push_back(line); });
        HeadlessBackend::install();
        ASSERT_EQ(ApplicationMain::entry(), 0) << what;
        runtime::setTraceSink(nullptr);
        EXPECT_FALSE(tovrina::TovG::save->checkBinding()) << what;
        EXPECT_EQ(tovrina::TovG::sound->get_volume(), 1) << what;
        EXPECT_FALSE(tovrina::TovG::sound->muted) << what;
        // The title menu's own record ("slot") cannot be read either; one line is the engine's.
        std::vector<std::string> engine;
        for (const auto& line : traced)
            if (line.find("SharedObject: tovrina") != std::string::npos) engine.push_back(line);
        ASSERT_EQ(engine.size(), 1u) << what;
        EXPECT_NE(engine[0].find("Cannot read SharedObject: tovrina ("), std::string::npos) << engine[0];
        Lib::shutdown();
        tovrina::TovG::destroyStatics();
    }
    setenv("XDG_DATA_HOME", dataDir.c_str(), 1);
}
