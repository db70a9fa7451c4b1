#include "shell/ApplicationMain.h"
#include <unistd.h>
#include <climits>
#include <exception>
#include <string>
#include "game/MenuState.h"
#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/display/LoaderInfo.h"
#include "platform/display/Stage.h"
#include "runtime/ClassRegistry.h"
#include "shell/DefaultAssetLibrary.h"
#include "shell/DocumentClass.h"
#include "tovrina/TovG.h"
#include "tovrina/TovState.h"

namespace {

// The folder of the running executable, or "" when it cannot be found.
std::string executableFolder() {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return "";
    std::string exe(path, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "" : exe.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

int ApplicationMain::entry(const std::function<void()>& body) {
    try {
        initStatics();
        if (body) body();
    } catch (...) {
        platform::Lib::showMessageBox("Error", platform::Lib::errorText(std::current_exception()));
        return -1;
    }
    return 0;
}

void ApplicationMain::initStatics() {
    runtime::ClassRegistry::add<tovrina::TovState, tovrina::TovState>("tovrina.TovState");
    runtime::ClassRegistry::add<MenuState, tovrina::TovState>("MenuState");
    tovrina::TovG::initStatics();
}

void ApplicationMain::main() {
    platform::Lib::setPackage("Brindlemark Works", "Brindlemark", "org.brindlemark.Brindlemark", "0.0.1");
    platform::Lib::create(&ApplicationMain::onCreate, 480, 512, 60.0, 0,
                          platform::Lib::RESIZABLE | platform::Lib::HARDWARE | platform::Lib::VSYNC |
                              platform::Lib::ALLOW_SHADERS,
                          TITLE, nullptr, nullptr);
}

void ApplicationMain::onCreate() {
    const auto& root = platform::Lib::current();
    auto* stage = root->get_stage();
    stage->set_align(platform::display::StageAlign::TOP_LEFT);
    stage->set_scaleMode(platform::display::StageScaleMode::NO_SCALE);
    root->set_loaderInfo(platform::display::LoaderInfo::create(nullptr));
    // Files next to the executable are found from wherever it was started; a failure is no error.
    std::string folder = executableFolder();
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
        // start-up goes on in the folder the program was started from
    }
    static bool assetsInstalled = false;
    if (!assetsInstalled) {
        assetsInstalled = true;
        platform::assets::Assets::initialize(std::make_shared<DefaultAssetLibrary>());
    }
    root->addChild(DocumentClass::create());
}
