/*
 * Gives each test a tween manager of its own, installed in the static TovTween::manager, and a
 * clock that moves only when the test calls update or steps.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "tovrina/TovObject.h"
#include "tovrina/tweens/TovTween.h"
#include "tovrina/tweens/TovTweenManager.h"

// A tween manager serving as TovTween::manager for the length of one test.
class TweenManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = std::make_shared<tovrina::tweens::TovTweenManager>();
        tovrina::tweens::TovTween::manager = manager.get();
    }
    // The static holds a plain pointer, cleared here while the fixture still owns the manager.
    void TearDown() override { tovrina::tweens::TovTween::manager = nullptr; }
    void steps(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) manager->update(dt);
    }
    std::shared_ptr<tovrina::tweens::TovTweenManager> manager;
};
