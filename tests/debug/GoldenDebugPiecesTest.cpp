// A debugger window with content and the completion list, built directly on a stage, as pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DebugStage.h"
#include "platform/assets/Assets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "shell/DefaultAssetLibrary.h"
#include "support/GoldenPicture.h"
#include "tovrina/system/debug/DebuggerUtil.h"
#include "tovrina/system/debug/GraphicWatch.h"
#include "tovrina/system/debug/Window.h"
#include "tovrina/system/debug/completion/CompletionList.h"

using tovrina::system::debug::DebuggerUtil;
using tovrina::system::debug::Window;
using tovrina::system::debug::completion::CompletionList;

namespace {

// The stage with the shell's catalogue, which holds the debugger's font, and a blue backdrop that
// shows the translucent header and body.
struct GoldenDebugPieces : debugtest::DebugStage {
    void SetUp() override {
        DebugStage::SetUp();
        platform::assets::Assets::initialize(std::make_shared<DefaultAssetLibrary>());
        place(std::make_shared<platform::display::Bitmap>(
            std::make_shared<platform::display::BitmapData>(640, 480, false, 0xFF305080)));
    }
    void TearDown() override {
        DebugStage::TearDown();
        platform::assets::Assets::reset();
    }
    void expectPicture(const std::string& name) {
        hb->step();
        const auto& picture = hb->picture();
        testsupport::expectGolden(picture.pixels.data(), picture.width, picture.height, name);
    }
};

}  // namespace

TEST_F(GoldenDebugPieces, AClosableWindowWithAnIconAndText) {
    auto window = place(std::make_shared<Window>("Watch", std::make_shared<tovrina::system::debug::GraphicWatch>(0, 0),
                                                 180, 70, true, std::nullopt, true),
                        20, 20);
    auto content = DebuggerUtil::createTextField(4, Window::HEADER_HEIGHT + 2, 0xFFCCCCCC);
    content->set_text("speed 1.5   hp 5");
    window->addChild(content);
    expectPicture("debug_window.png");
}

TEST_F(GoldenDebugPieces, TheCompletionListFilteredAndScrolled) {
    auto list = place(std::make_shared<CompletionList>(4));
    list->show(30, {"beta", "alpha", "_alpha2", "xalpha", "Alphabet", "palette"});
    list->set_filter(std::string("al"));
    list->setY(120);
    key(40);  // down: the second item is highlighted
    expectPicture("debug_completion_list.png");
}
