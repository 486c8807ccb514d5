// A broken install: without their pictures the screens still come up with all their nodes,
// empty pictures in place of the missing ones, and the loader's log lines naming them.
#include "CookTest.h"
#include "scenes/HomeScene.h"
#include "scenes/MakeStepOneLayer.h"
#include "scenes/MakeStepTwoLayer.h"

namespace {

using cooktest::CookTest;

TEST_F(CookTest, WithoutPicturesEachScreenComesUpWithItsNodesAndTheLoaderSaysWhy) {
    engine::Scene* (*const factories[])() = {
        &HomeScene::createScene, &MakeStepOneLayer::createScene, &MakeStepTwoLayer::createScene};
    const testsupport::TempFolder temp("no-pictures");
    int folders = 0;
    for (auto createScene : factories) {
        startOn(640, 960);
        // A folder never used before: the loader names each missing picture once a process.
        const std::string empty = temp / std::to_string(++folders) + "/";
        std::filesystem::create_directories(empty);
        engine::Files::getInstance()->setAssetRoot(empty);
        run(createScene());
        const auto& layers = director()->getRunningScene()->getChildren();
        ASSERT_EQ(layers.size(), 1u);
        EXPECT_FALSE(layers.front()->getChildren().empty());
        EXPECT_FALSE(logLines.empty());
        wait(1.0);
    }
}

}  // namespace
