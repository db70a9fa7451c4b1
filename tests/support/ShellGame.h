#pragma once
// The whole program on the headless backend: the shell's start-up with the real catalogue and a
// fresh folder for saves, then frames stepped one at a time and keys pressed and released between
// them. Helpers read the current state, the sounds playing and the stage picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/media/Audio.h"
#include "platform/media/Mixer.h"
#include "shell/ApplicationMain.h"
#include "support/TempDataFolder.h"
#include "tovrina/TovG.h"
#include "tovrina/TovState.h"
#include "tovrina/input/keyboard/TovKey.h"
#include "tovrina/math/TovRandom.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"

namespace testsupport {

struct ShellGame : ::testing::Test {
    // Key codes the game reads, with the character codes the platform sends along.
    using Key = tovrina::input::keyboard::TovKey;
    static constexpr int LEFT = Key::LEFT, UP = Key::UP, RIGHT = Key::RIGHT, DOWN = Key::DOWN, X = Key::X, Z = Key::Z,
                         F4 = Key::F4;

    std::unique_ptr<TempDataFolder> data = std::make_unique<TempDataFolder>();
    platform::backend::headless::HeadlessBackend* hb = nullptr;
    std::filesystem::path start = std::filesystem::current_path();

    void SetUp() override { boot(); }
    void TearDown() override { shutdown(); }

    // Starts the program (again, after shutdown, keeping the save folder).
    void boot() {
        hb = platform::backend::headless::HeadlessBackend::install();
        ASSERT_EQ(ApplicationMain::entry(), 0);
        tovrina::TovG::random->set_initialSeed(1234);
    }
    void shutdown() {
        platform::Lib::shutdown();
        tovrina::TovG::destroyStatics();
        std::filesystem::current_path(start);
    }

    void steps(int count) { hb->steps(count); }
    void step() { hb->step(); }
    static uint32_t charOf(int key) { return key == Z ? 'z' : key == X ? 'x' : 0; }
    void down(int key) { hb->keyDown(key, charOf(key)); }
    void up(int key) { hb->keyUp(key, charOf(key)); }
    // Pressed in one frame and released in the next.
    void tap(int key) {
        down(key);
        step();
        up(key);
        step();
    }

    template <class S>
    std::shared_ptr<S> state() const {
        return std::dynamic_pointer_cast<S>(tovrina::TovG::get_state());
    }

    // How many of the engine's recycled sounds are playing the asset (effects and jingles).
    static int playing(const std::string& id) {
        auto sound = platform::assets::Assets::getSound(id, true);
        int count = 0;
        tovrina::TovG::sound->list->forEach([&](const std::shared_ptr<tovrina::system::TovSound>& s) {
            if (s->_sound == sound && s->get_playing()) ++count;
        });
        return count;
    }
    // Whether the engine's music slot plays the asset.
    static bool musicIs(const std::string& id) {
        auto& music = tovrina::TovG::sound->music;
        return music && music->get_playing() && music->_sound == platform::assets::Assets::getSound(id, true);
    }
    static size_t voices() { return platform::media::Audio::mixer().playingVoices(); }

    // The stage picture at a logical pixel (the window is twice the game's size).
    uint32_t pixel(int x, int y) const { return hb->pixel(2 * x, 2 * y); }

    // The save file of the game, read back as the next start would read it.
    std::string savePath() const { return data->path() + "/Brindlemark Works/Brindlemark/slot.sol"; }
};

}  // namespace testsupport
