#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform::display;

TEST(DisplayTree, AddedToStageIsSentInsideAddChildToTheSubtree) {
    auto stage = std::make_shared<Stage>(480, 512);
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    std::vector<std::string> log;
    a->addEventListener("addedToStage", [&](platform::events::Event&) { log.push_back("a"); });
    b->addEventListener("addedToStage", [&](platform::events::Event&) { log.push_back("b"); });
    a->addChild(b);
    EXPECT_TRUE(log.empty());
    stage->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(b->get_stage(), stage.get());
}
