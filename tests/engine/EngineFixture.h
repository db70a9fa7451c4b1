#pragma once
// Boots a game object on the headless backend, the way the shell does, with states that record what
// happens to them in one journal.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "runtime/ClassRegistry.h"
#include "support/TempDataFolder.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/TovState.h"
#include "tovrina/TovSubState.h"
#include "tovrina/system/frontEnds/SignalFrontEnd.h"

namespace enginetest {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}
inline void note(const std::string& s) { journal().push_back(s); }

// A state or sub-state that notes create, update, destroy and close callbacks under its name.
template <class Base>
class Noting : public Base {
public:
    explicit Noting(std::string n = "") : name(std::move(n)) {}
    std::string name;
    std::function<void(Noting&)> onUpdate;  // runs after the note, inside update
    void create() override { note(name + ".create"); }
    void update(double elapsed) override {
        note(name + ".update");
        Base::update(elapsed);
        if (onUpdate) onUpdate(*this);
    }
    void destroy() override {
        note(name + ".destroy");
        Base::destroy();
    }
};
using NotingState = Noting<tovrina::TovState>;
using NotingSub = Noting<tovrina::TovSubState>;

// The initial state class the tests boot with.
struct FirstState : NotingState {
    FirstState() : NotingState("first") {}
};

class EngineTest : public ::testing::Test {
protected:
    platform::backend::headless::HeadlessBackend* hb = nullptr;
    std::shared_ptr<platform::display::Sprite> document;
    tovrina::TovGame* game = nullptr;
    testsupport::TempDataFolder data;

    void SetUp() override {
        journal().clear();
        runtime::ClassRegistry::add<FirstState, tovrina::TovState>("enginetest.FirstState");
        tovrina::TovG::initStatics();
        hb = platform::backend::headless::HeadlessBackend::install();
    }

    void TearDown() override {
        document = nullptr;
        platform::Lib::shutdown();
        tovrina::TovG::destroyStatics();
    }

    // Opens the window and adds a document holding a new game object, as the shell does.
    void boot(int updateRate = 60, int drawRate = 60, int width = 240, int height = 256,
              const runtime::ClassInfo* initial = runtime::ClassRegistry::classOf<FirstState>()) {
        platform::Lib::create(
            [&] {
                document = std::make_shared<platform::display::Sprite>();
                auto g = std::make_shared<tovrina::TovGame>(width, height, initial, 1, updateRate, drawRate, true);
                game = g.get();
                document->addChild(g);
                note("addChild");
                platform::Lib::current()->addChild(document);
                note("added");
            },
            480, 512, 60, 0, 156, "test");
    }

    // Counts steps and drawing passes through the pre-update and pre-draw signals.
    int steps = 0;
    int draws = 0;
    void countFrames() {
        tovrina::TovG::signals->preUpdate.add(tovrina::util::TovListener<>([this] { steps++; }));
        tovrina::TovG::signals->preDraw.add(tovrina::util::TovListener<>([this] { draws++; }));
    }

    std::shared_ptr<NotingState> current() {
        return std::dynamic_pointer_cast<NotingState>(tovrina::TovG::get_state());
    }
};

}  // namespace enginetest
