#pragma once

#include <cstdlib>
#include <string>

#include "adapter/AdapterScreen.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/AudioHelp.h"
#include "framework/SpriteButton.h"
#include "scenes/DecorateLayer.h"
#include "scenes/EatLayer.h"
#include "tests/eat/EatTestSupport.h"
#include "tests/support/Settling.h"

/// The eating screen pushed over a stand-in decoration scene whose `decorationLayer` holds the
/// food with its overlay and two fruits, with the built assets, fresh settings and a data
/// folder of the test's own.
class EatLayerTest : public EatTest, protected testsupport::Settling {
protected:
    void SetUp() override {
        EatTest::SetUp();
        engine::Files::getInstance()->setAssetRoot(std::getenv("YOLKFIELD_RESOURCES"));
        engine::KeyValueStore::getInstance()->open(folder);
        AudioHelp::getInstance()->reload();
        frame(640, 960);  // the frame a test before this one chose stays with the director
    }
    void TearDown() override {
        EatTest::TearDown();  // the scenes go first, then the food they drew
        if (decorationLayer) decorationLayer->release();
        decorationLayer = nullptr;
        g_iPlateIndex = g_iDrinkIndex = -1;
    }

    /// The device frame; the design area is fitted to it as at launch.
    static void frame(float width, float height) {
        engine::Director::getInstance()->setFrameSize(engine::Size(width, height));
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
    }

    /// The decorated food, as the decoration screen leaves it, in a root scene of its own.
    void decorate(int plate, int drink) {
        g_iPlateIndex = plate;
        g_iDrinkIndex = drink;
        if (!decorationLayer) {
            decorationLayer = engine::Layer::create();
            decorationLayer->retain();
            engine::Sprite* food = engine::Sprite::create("decoration/1.png");
            AdapterScreen::getInstance()->setExactPosition(food, 320, 334, engine::Vec2(0.5f, 0.5f),
                                                           kBorderNone, kBorderNone);
            decorationLayer->addChild(food);
            engine::Sprite* overlay = engine::Sprite::create("decoration/2.png");
            overlay->setAnchorPoint(engine::Vec2(0, 0));
            food->addChild(overlay);
            const engine::Vec2 fruits[] = {engine::Vec2(149, 188), engine::Vec2(385, 102)};
            for (int i = 0; i < 2; ++i) {
                engine::Sprite* fruit = engine::Sprite::create("decoration/Category/fruit/" +
                                                               std::to_string(3 + 5 * i) + ".png");
                fruit->setPosition(fruits[i]);
                food->addChild(fruit);
            }
        }
        engine::Scene* root = engine::Scene::create();
        engine::Layer* decoration = engine::Layer::create();
        decoration->addChild(decorationLayer, 11);
        root->addChild(decoration);
        engine::Director::getInstance()->replaceScene(root);
        step(1);
    }

    /// Pushes the eating screen and lets its bite mask arrive.
    EatLayer* eat() {
        engine::Director::getInstance()->pushScene(EatLayer::createScene());
        step(1);
        EatLayer* screen = running();
        // The screen makes its bite mask a moment after it arrives.
        EXPECT_TRUE(screen &&
                    waitUntil([screen] { return !screen->isScheduled("getScribbleCallback"); }))
            << "the bite mask is never made";
        return screen;
    }
    /// The screen's buttons, told apart by the picture the player sees.
    enum class Button { Back, Home, Reset, Next };
    static SpriteButton* button(EatLayer* screen, Button which) {
        static const char* const kPictures[] = {"ui/btn_back.png", "ui/btn_home.png",
                                                "ui/btn_reset.png", "ui/btn_next.png"};
        return dynamic_cast<SpriteButton*>(findShowing(screen, kPictures[static_cast<int>(which)]));
    }
    static EatLayer* running() { return dynamic_cast<EatLayer*>(runningScreen()); }
};
