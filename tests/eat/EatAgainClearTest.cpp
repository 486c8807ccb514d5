// Eat again stops in the middle of the screen, over the top of the plate: nothing of the food
// may hide behind it, and none may hang over the plate's rim onto the table. Each meal is
// ended with nothing bitten, the most that can be left, and looked at once the button has
// dropped in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/storage/Files.h"
#include "scenes/EatSprite.h"
#include "tests/eat/EatLayerTestSupport.h"

using namespace engine;

namespace {

/// The box (y up, a unit a pixel) around the pixels that show at all in `area` of `image`;
/// zero when none does.
Rect shownBox(const Image& image, const Rect& area) {
    const int x0 = std::max(0, static_cast<int>(std::floor(area.getMinX())));
    const int x1 = std::min(image.getWidth(), static_cast<int>(std::ceil(area.getMaxX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.getMinY())));
    const int y1 = std::min(image.getHeight(), static_cast<int>(std::ceil(area.getMaxY())));
    int left = x1, right = x0, bottom = y1, top = y0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (pixelAt(image, x, y).a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            bottom = std::min(bottom, y);
            top = std::max(top, y + 1);
        }
    }
    if (left >= right) return Rect::ZERO;
    return Rect(left, bottom, right - left, top - bottom);
}

/// The whole picture.
Rect all(const Image& image) {
    return Rect(0, 0, image.getWidth(), image.getHeight());
}

/// Every row of the columns `column` spans.
Rect columnOf(const Image& image, const Rect& column) {
    return Rect(column.getMinX(), 0, column.size.width, image.getHeight());
}

std::string describe(const Rect& r) {
    return "(" + std::to_string(r.getMinX()) + ", " + std::to_string(r.getMinY()) + ") - (" +
           std::to_string(r.getMaxX()) + ", " + std::to_string(r.getMaxY()) + ")";
}

/// Each edge of `a` within `units` of the same edge of `b`.
::testing::AssertionResult near(const Rect& a, const Rect& b, float units) {
    const float edges[][2] = {{a.getMinX(), b.getMinX()},
                              {a.getMaxX(), b.getMaxX()},
                              {a.getMinY(), b.getMinY()},
                              {a.getMaxY(), b.getMaxY()}};
    for (const auto& e : edges) {
        if (std::fabs(e[0] - e[1]) > units)
            return ::testing::AssertionFailure() << describe(a) << " is not " << describe(b);
    }
    return ::testing::AssertionSuccess();
}

struct Fruit {
    int picture;
    Vec2 at;  // in the food's coordinates
};

struct Serving {
    const char* name;
    std::vector<Fruit> fruits;  // besides the two every stand-in food has
    float scale;                // of the food
    float raise;                // the food this much higher than the decoration screen puts it
};

// The fruits lie at the edges of the part of the food they may be dragged over.
const Serving kServings[] = {
    {"as decorated", {}, 1, 0},
    {"a fruit on top, under the button", {{10, Vec2(280, 314)}}, 1, 0},
    {"fruits on top and at the bottom", {{10, Vec2(280, 314)}, {13, Vec2(280, 56)}}, 1, 0},
    {"a fruit on top, left of the button", {{10, Vec2(100, 314)}}, 1, 0},
    {"a smaller food, higher", {}, 0.85f, 20},
    {"low on the plate, clear of the button", {}, 1, -40},
};

struct Device {
    const char* name;
    int width, height;
};

const Device kDevices[] = {
    {"640x960", 640, 960}, {"1080x1920", 1080, 1920}, {"1536x2048", 1536, 2048}};

// Room the food may take beyond its plate's rim and the button's own: it need not fill
// every last unit between them.
const float kSlack = 20;
// The plate's body, not its faint shadow, is where food may lie.
const int kPlateBody = 128;

/// The box around the pixels of `food`, moved `down` units, that lie below `middleY` and off
/// the plate's body in `plate`; zero when none does.
Rect offThePlate(const Image& food, const Image& plate, float middleY, int down = 0) {
    int left = food.getWidth(), right = 0, bottom = food.getHeight(), top = 0;
    for (int y = 0; y < food.getHeight(); ++y) {
        const int on = y - down;
        if (on >= middleY) break;
        for (int x = 0; x < food.getWidth(); ++x) {
            if (pixelAt(food, x, y).a == 0) continue;
            if (on >= 0 && pixelAt(plate, x, on).a >= kPlateBody) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            bottom = std::min(bottom, on);
            top = std::max(top, on + 1);
        }
    }
    if (left >= right) return Rect::ZERO;
    return Rect(left, bottom, right - left, top - bottom);
}

/// The default plate and every plate picture the decoration screen offers.
std::vector<int> allPlates() {
    std::vector<int> plates = {-1};
    while (Files::getInstance()->isFileExist("decoration/Category/plate/" +
                                             std::to_string(plates.size() - 1) + ".png"))
        plates.push_back(static_cast<int>(plates.size()) - 1);
    return plates;
}

class EatAgainClearTest : public EatLayerTest {
protected:
    void serve(const Serving& serving, int plate) {
        decorate(plate, -1);
        auto* food = dynamic_cast<Sprite*>(decorationLayer->getChildren().front());
        food->setScale(serving.scale);
        food->setPositionY(food->getPositionY() + serving.raise);
        for (const Fruit& f : serving.fruits) {
            Sprite* fruit =
                Sprite::create("decoration/Category/fruit/" + std::to_string(f.picture) + ".png");
            fruit->setPosition(f.at);
            food->addChild(fruit);
        }
    }
    static Node* plateOf(EatLayer* screen) {
        for (Node* child : screen->getChildren()) {
            if (child->getLocalZOrder() == 2) return child;
        }
        return nullptr;
    }

    /// Serves on `plate`, ends the meal with nothing bitten, lets eat again drop in and looks.
    void eatUp(const Device& device, const Serving& serving, int plate) {
        SCOPED_TRACE(std::string(device.name) + ", " + serving.name + ", plate " +
                     std::to_string(plate));
        frame(device.width, device.height);
        serve(serving, plate);
        const Size visible = Director::getInstance()->getVisibleSize();
        const int w = static_cast<int>(visible.width), h = static_cast<int>(visible.height);
        const Image decorated = render(decorationLayer, w, h);
        EatLayer* screen = eat();
        ASSERT_NE(screen->getEatSprite(), nullptr);
        screen->getEatSprite()->_percentCallback(0.9f);
        // Eat again's drop run to its end in one go: the frames between draw nothing we look at.
        Director::getInstance()->getActionManager()->update(1.1f);
        const Rect again = button(screen, Button::Reset)->getBoundingBox();
        const Image served = render(screen->getEatSprite(), w, h);
        Node* plateNode = plateOf(screen);
        const Image platePicture = render(plateNode, w, h);
        const float middle = plateNode->getBoundingBox().getMidY();

        const Rect hidden = shownBox(served, again);
        EXPECT_EQ(hidden, Rect::ZERO) << "food behind eat again, " << describe(hidden);
        const Rect off = offThePlate(served, platePicture, middle);
        EXPECT_EQ(off, Rect::ZERO) << "food off the plate, " << describe(off);

        // Moved no further than it had to: as decorated when it was clear of the button and on
        // the plate...
        const Rect food = shownBox(served, all(served));
        const Rect wasFood = shownBox(decorated, all(decorated));
        const bool wasUnder =
            shownBox(decorated, columnOf(decorated, again)).getMaxY() > again.getMinY();
        if (!wasUnder && offThePlate(decorated, platePicture, middle) == Rect::ZERO) {
            EXPECT_TRUE(near(food, wasFood, 1));
        } else {
            // ...else with its top under the button just below it, or raised no higher than
            // the rim needs...
            if (wasUnder) {
                EXPECT_NEAR(shownBox(served, columnOf(served, again)).getMaxY(), again.getMinY(),
                            4);
            }
            // ...and made no smaller than the plate needs.
            const bool sameSize = std::fabs(food.size.width - wasFood.size.width) <= 1 &&
                                  std::fabs(food.size.height - wasFood.size.height) <= 1;
            if (!wasUnder || !sameSize) {
                EXPECT_NE(offThePlate(served, platePicture, middle, kSlack), Rect::ZERO)
                    << "the food keeps more than " << kSlack << " units from the rim";
            }
        }

        Director::getInstance()->popScene();
        step(1);
        decorationLayer->release();
        decorationLayer = nullptr;
    }
};

TEST_F(EatAgainClearTest, NoFoodUnderEatAgainAndTheFoodStaysOnThePlate) {
    for (const Device& device : kDevices) {
        for (const Serving& serving : kServings) eatUp(device, serving, 3);
    }
}

// Between the waves of a wavy rim the plate ends higher than its lowest tip.
TEST_F(EatAgainClearTest, EveryPlateHoldsTheWholeFood) {
    const Serving* kTried[] = {&kServings[0], &kServings[2], &kServings[5]};
    for (int plate : allPlates()) {
        for (const Device& device : {kDevices[0], kDevices[1]}) {
            for (const Serving* serving : kTried) eatUp(device, *serving, plate);
        }
    }
}

}  // namespace
