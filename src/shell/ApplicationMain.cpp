#include "shell/ApplicationMain.h"
#include <exception>
#include <string>
#include "game/MenuState.h"
#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/assets/DecodedResources.h"
#include "platform/display/LoaderInfo.h"
#include "platform/display/Stage.h"
#include "platform/os/Process.h"
#include "runtime/ClassRegistry.h"
#include "shell/DefaultAssetLibrary.h"
#include "shell/DocumentClass.h"
#include "tovrina/TovG.h"
#include "tovrina/TovState.h"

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
    platform::Lib::create(
        &ApplicationMain::onCreate, 480, 512, 60.0, 0,
        platform::Lib::RESIZABLE | platform::Lib::HARDWARE | platform::Lib::VSYNC | platform::Lib::ALLOW_SHADERS, TITLE,
        nullptr, nullptr);
}

void ApplicationMain::onCreate() {
    const auto& root = platform::Lib::current();
    auto* stage = root->get_stage();
    stage->set_align(platform::display::StageAlign::TOP_LEFT);
    stage->set_scaleMode(platform::display::StageScaleMode::NO_SCALE);
    root->set_loaderInfo(platform::display::LoaderInfo::create(nullptr));
    // Files next to the executable are found from wherever it was started; a failure is no error.
    platform::os::Process::changeDirectory(platform::os::Process::executableFolder());
    // The catalogue serves the assets unless a default library is installed already (by an earlier run
    // in this process, or one of a test's own); a run after the registry was emptied installs it again.
    if (!platform::assets::Assets::getLibrary("default"))
        platform::assets::Assets::initialize(std::make_shared<DefaultAssetLibrary>());
    // The embedded pictures and sounds are decoded on a worker while the title shows, so that no
    // frame of play waits for a decoder; the memory it takes and releases stays for the game's frames.
    platform::os::Process::keepReleasedMemory();
    platform::assets::DecodedResources::decodeAhead(DefaultAssetLibrary::decodeAheadList());
    root->addChild(DocumentClass::create());
}
