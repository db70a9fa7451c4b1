/*
 * Tests an object's state flags, their text form and the choice of cameras it draws to, without
 * booting a game. A probe subclass logs two virtual setters, so a test can check the order of
 * calls as well as the final flags. The camera tests replace the static default list, so each
 * begins with a guard that puts it back.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tovrina/TovBasic.h"
#include "tovrina/TovCamera.h"

using namespace tovrina;

namespace {

// Records the order in which the virtual setters see kill and revive.
struct Probe : TovBasic {
    std::vector<std::string> log;
    bool set_alive(bool v) override {
        log.push_back(std::string("alive=") + (v ? "1" : "0"));
        return TovBasic::set_alive(v);
    }
    bool set_exists(bool v) override {
        log.push_back(std::string("exists=") + (v ? "1" : "0"));
        return TovBasic::set_exists(v);
    }
};

// Saves the static default camera list on construction and restores it on destruction. Declare it
// before assigning the list; later tests then see the old one even if a failed check ends the test
// early.
struct DefaultCameras {
    std::shared_ptr<TovCameraList> saved = TovCamera::defaultCameras;
    ~DefaultCameras() { TovCamera::defaultCameras = saved; }
};

}  // namespace

TEST(Basic, NewObjectAndItsTextForm) {
    DefaultCameras guard;
    TovCamera::defaultCameras = std::make_shared<TovCameraList>();
    TovBasic b;
    EXPECT_EQ(b.ID, -1);
    EXPECT_EQ(b.tovrinaType, 0);
    EXPECT_EQ(b.get_cameras(), TovCamera::defaultCameras);
    EXPECT_EQ(b.get_camera(), nullptr);
    EXPECT_EQ(b.toString(), "(active: true | visible: true | alive: true | exists: true)");
}

TEST(Basic, KillReviveAndDestroyGoThroughTheSettersInOrder) {
    Probe p;
    p.set_active(false);
    p.kill();
    p.revive();
    EXPECT_EQ(p.log, (std::vector<std::string>{"alive=0", "exists=0", "alive=1", "exists=1"}));
    EXPECT_FALSE(p.active);  // kill and revive leave active and visible alone

    p.set_cameras(std::make_shared<TovCameraList>());
    p.destroy();
    EXPECT_FALSE(p.exists);
    // destroy clears exists but, unlike kill, leaves alive set.
    EXPECT_TRUE(p.alive);
    EXPECT_EQ(p._cameras, nullptr);
    EXPECT_EQ(p.toString(), "(active: false | visible: true | alive: true | exists: false)");
}

TEST(Basic, CameraAndCameraLists) {
    DefaultCameras guard;
    auto a = std::make_shared<TovCamera>(), b = std::make_shared<TovCamera>(), c = std::make_shared<TovCamera>();
    TovCamera::defaultCameras = std::make_shared<TovCameraList>(TovCameraList{a});

    TovBasic own;
    own.set_cameras(std::make_shared<TovCameraList>(TovCameraList{a, b}));
    // set_camera swaps the first entry of an own list, so {a, b} becomes {c, b}. With no own list,
    // as below, it makes one holding just c.
    own.set_camera(c);
    EXPECT_EQ(*own.get_cameras(), (TovCameraList{c, b}));

    TovBasic none;
    none.set_camera(c);
    EXPECT_EQ(*none.get_cameras(), (TovCameraList{c}));

    // An empty own list draws to no camera, but `camera` still reports the first default camera.
    TovBasic empty;
    empty.set_cameras(std::make_shared<TovCameraList>());
    EXPECT_TRUE(empty.get_cameras()->empty());
    EXPECT_EQ(empty.get_camera(), a);

    empty.set_cameras(nullptr);
    EXPECT_EQ(empty.get_cameras(), TovCamera::defaultCameras);
}
