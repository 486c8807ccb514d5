// The decoration screen in-process: the intro on the first entry only, the category strips,
// the drink, fruit and plate landings, reset, the hand-over globals and their lifetime, the
// eating screen pushed on top and popped again, and the back key's way home.
#include <algorithm>

#include "ScreenTest.h"
#include "engine/base/Retained.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/MenuItemSprite.h"
#include "scenes/DecorateLayer.h"
#include "widgets/ToolSprite.h"
#include "widgets/UnitScrollView.h"

using engine::Node;
using engine::Vec2;

namespace {

// These values index kCategoryPictures and categories, run left to right on the screen, and appear
// in the log text "tag --<0" to "tag --<2", so a new order would have to be made in all of those
// places.
enum { kDrink, kFruit, kPlate };
const char* const kCategoryPictures[] = {"decoration/category_drink.png",
                                         "decoration/category_fruit.png",
                                         "decoration/category_plate.png"};
// Bounds the search for cups in cupsOnScreen(); a drink with a higher index would go uncounted
// there.
const int kDrinkCount = 20;

/// The back of drink `index`'s own vessel: the cup that flies and lands.
std::string vesselBack(int index) {
    return "decoration/Category/drink/back/" + std::to_string(index) + ".png";
}
// Points in the food's own coordinates, because a landed fruit is a child of the food. The tests
// compare them with fruit positions exactly, without a tolerance.
const std::vector<Vec2> kPlateRandPos = {{149, 188}, {260, 160}, {385, 102}, {405, 219},
                                         {278, 269}, {275, 187}, {178, 269}};

// Fixture holding one decoration screen and the parts the tests press or measure. A test calls
// show() to catch the intro in progress, or arrive() to begin after it; category() and choose()
// then play the screen by taps.
class DecorateTest : public ScreenTest {
protected:
    /// Builds the screen as the root scene, finds its parts and lets its first frame pass.
    void show() {
        // The layer is created directly and put in a scene by hand so that the fixture keeps a
        // typed pointer to it.
        screen = DecorateLayer::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(screen);
        start(scene);
        background = findShowing(screen, "dec_eat.jpg");
        plate = findShowing(screen, "decoration/default_plate.png");
        food = findShowing(screen, "decoration/1.png");
        next = findShowing(screen, "ui/btn_next.png");
        reset = findShowing(screen, "ui/btn_reset.png");
        stripFrame = findShowing(screen, "add_roll/decoration frame.png");
        strip = findKind<UnitScrollView>(screen);
        // show() runs twice in the intro test; without clearing, the old screen's buttons would
        // stay at indices 0 to 2 and the new ones would follow them.
        categories.clear();
        for (const char* picture : kCategoryPictures)
            categories.push_back(findShowing(screen, picture));
        // A failed ASSERT returns from show() alone, so this check comes last, after the lookups,
        // and reports a missing part before a test uses it.
        ASSERT_TRUE(background && plate && food && next && reset && stripFrame && strip)
            << "a part is missing";
        ASSERT_EQ(std::count(categories.begin(), categories.end(), nullptr), 0);
    }

    /// Builds the screen and lets the intro run to its end.
    void arrive() {
        show();
        // Waits for stillness instead of a fixed time, so a change in the intro's length needs no
        // change here.
        ASSERT_TRUE(waitUntil([this] { return isStill(screen); })) << "the intro never ends";
    }

    void category(int c) {
        // at() throws on a category outside 0 to 2. The extra frame lets the press take effect
        // before the strip is read.
        tap(centreOf(categories.at(c)));
        step(1);
    }
    void choose(int index) {
        tapStripItem(strip, index);
        // Slightly longer than the flight: other tests find a chosen item landed after half a
        // second. Use tapStripItem() alone to catch an item in the air.
        wait(0.6f);
    }

    /// The picture of strip item `index`.
    std::string stripPicture(int index) const {
        // Gives an empty string when the item is not a MenuItemSprite, so a wrong kind of item
        // shows up as a failed picture comparison and not as a crash.
        auto* item = dynamic_cast<engine::MenuItemSprite*>(stripItem(strip, index));
        return item ? pictureOf(item->getNormalImage()) : "";
    }

    /// Cups flying and the one on the table.
    size_t cupsOnScreen() const {
        // A flying cup and a landed one both show the back picture of their drink, while the
        // drink's other two layers use different files, so a cup counts once in either state.
        size_t cups = 0;
        for (int i = 0; i < kDrinkCount; ++i) cups += allShowing(screen, vesselBack(i)).size();
        return cups;
    }

    std::vector<ToolSprite*> fruitsOnFood() const {
        std::vector<ToolSprite*> fruits;
        // The food also carries its overlay picture, and the cast leaves that out. Child order is
        // kept, so back() is the fruit the tests treat as topmost and most recent.
        for (Node* child : food->getChildren())
            if (auto* tool = dynamic_cast<ToolSprite*>(child)) fruits.push_back(tool);
        return fruits;
    }

    // Plain pointers into the screen's node tree; they keep nothing alive and hold good only while
    // that screen exists. show() looks them up afresh.
    DecorateLayer* screen = nullptr;
    Node* background = nullptr;
    Node* plate = nullptr;
    Node* food = nullptr;
    Node* next = nullptr;
    Node* reset = nullptr;
    Node* stripFrame = nullptr;
    UnitScrollView* strip = nullptr;
    /// Drink, fruit and plate.
    std::vector<Node*> categories;
};

TEST_F(DecorateTest, IntroServesTheFoodFliesTheButtonsInAndShowsTheDrinksOnEachScreen) {
    // The second frame is taller in proportion: at 640 units wide, 1080x1920 is 1137.78 high,
    // 177.78 more than 960. Half of that, 88.89, is the shift the pan test expects too, so a
    // forgotten offset fails here.
    const engine::Size frames[] = {{640, 960}, {1080, 1920}};
    for (const engine::Size& frame : frames) {
        SCOPED_TRACE(frame.height);
        useFrame(frame);
        // Empties the record of sounds, so the check at the end of the pass covers this screen's
        // intro alone.
        takeEffects();
        show();
        const Vec2 offset = AdapterScreen::getInstance()->getScreenOffset();
        const engine::Director* director = engine::Director::getInstance();
        const float visibleTop = director->getVisibleOrigin().y + director->getVisibleSize().height;
        // Start: drink off the left edge, fruit 500 above its place, plate off the right edge.
        EXPECT_NEAR(categories[kDrink]->getPositionX(), -680, 0.01);
        // The resting check below uses visibleTop - 10 for the top edge, and here the same height
        // is used for the position, so the button hangs from its top edge.
        EXPECT_NEAR(categories[kFruit]->getPositionY(), visibleTop - 10 + 500, 0.01);
        // Both sideways starts are measured from the middle, 320 - 1000 and 320 + 1000, and not
        // from the buttons' own resting places.
        EXPECT_NEAR(categories[kPlate]->getPositionX(), 1320, 0.01);
        EXPECT_FALSE(isShown(strip)) << "nothing loaded yet";

        // Long enough for the whole intro; later tests use the same 3.1 s as its length.
        wait(3.1f);
        EXPECT_NEAR(plate->getPositionX(), 320 + offset.x, 0.01);
        EXPECT_NEAR(plate->getPositionY(), 350 + offset.y, 0.01);
        // Measured in the plate's space, so the expected 281, 154 holds for both frames whatever
        // the offset.
        const Vec2 foodOnPlate = plate->convertToNodeSpace(centreOf(food));
        EXPECT_NEAR(foodOnPlate.x, 281, 0.01);
        EXPECT_NEAR(foodOnPlate.y, 154, 0.01);
        for (int c = 0; c < 3; ++c) {
            const Node* button = categories[c];
            const float w = button->getContentSize().width;
            // The factor 1 - c is 1, 0 and -1: the drink button rests w + 10 left of the middle,
            // the fruit button in the middle and the plate button w + 10 to the right.
            EXPECT_NEAR(button->getPositionX(), 320 + offset.x - (w + 10) * (1 - c), 0.01);
            EXPECT_NEAR(button->getBoundingBox().getMaxY(), visibleTop - 10, 0.01);
        }
        EXPECT_NEAR(stripFrame->getPositionX(), 320 + offset.x, 0.01);
        EXPECT_NEAR(stripFrame->getBoundingBox().getMaxY(), visibleTop - 150, 0.01);
        EXPECT_TRUE(isShown(strip));
        EXPECT_EQ(stripItemCount(strip), 20u);
        EXPECT_EQ(stripPicture(0), "decoration/Category/drink_icon/0.png");
        EXPECT_EQ(takeEffects(),
                  (std::vector<std::string>{"candy in.mp3", "candy in.mp3", "candy in.mp3"}));
    }
}

TEST_F(DecorateTest, FoodLayerHoldsExactlyTheFoodAndGlobalsStartAtDefaults) {
    // A value that is neither the default nor a likely leftover: the -1 checked below can then
    // come only from building the screen.
    g_iPlateIndex = 7;
    g_iDrinkIndex = 7;
    arrive();
    ASSERT_NE(decorationLayer, nullptr);
    EXPECT_EQ(decorationLayer->getParent(), screen);
    EXPECT_TRUE(drawnOver(decorationLayer, plate)) << "the food lies on the plate";
    ASSERT_EQ(decorationLayer->getChildrenCount(), 1u);
    EXPECT_EQ(decorationLayer->getChildren()[0], food);
    ASSERT_EQ(food->getChildrenCount(), 1u);
    const Node* overlay = food->getChildren()[0];
    EXPECT_EQ(pictureOf(overlay), "decoration/2.png");
    // Matching corners keep the overlay in register with the food picture beneath it.
    EXPECT_EQ(lowerLeftOf(overlay), lowerLeftOf(food));
    EXPECT_EQ(g_iPlateIndex, -1);
    EXPECT_EQ(g_iDrinkIndex, -1);
}

TEST_F(DecorateTest, CategoryButtonsLoadTheirStrips) {
    arrive();
    takeEffects();
    struct Case {
        int category;
        size_t items;
        const char* firstPicture;
    };
    // Drinks come last because the intro leaves the drink strip open; pressed first, that button
    // would pass the strip checks even if it loaded nothing.
    const Case cases[] = {{kFruit, 20, "decoration/Category/fruit_icon/0.png"},
                          {kPlate, 21, "decoration/Category/plate_icon/0.png"},
                          {kDrink, 20, "decoration/Category/drink_icon/0.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        category(c.category);
        EXPECT_EQ(stripItemCount(strip), c.items);
        EXPECT_EQ(stripPicture(0), c.firstPicture);
        EXPECT_EQ(countLog("tag --<" + std::to_string(c.category)), 1u);
        EXPECT_EQ(takeEffects(), std::vector<std::string>{"all button_sound.mp3"});
        // Only the open category's button stands in the halo, behind it.
        const std::vector<Node*> marks = allShowing(screen, "decoration/category_open.png");
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0]->getParent(), categories[c.category]);
        EXPECT_LT(marks[0]->getLocalZOrder(), 0);
    }
}

TEST_F(DecorateTest, DrinksLandAsACupOnTheTableAndTheLastOneStays) {
    arrive();
    takeEffects();
    // Two taps with no wait between them put both cups in the air together, which is the case
    // where the later one has to replace the earlier.
    tapStripItem(strip, 2);
    tapStripItem(strip, 3);  // while the first cup is still flying
    EXPECT_EQ(cupsOnScreen(), 2u) << "two flying cups";
    wait(0.6f);

    EXPECT_EQ(cupsOnScreen(), 1u);
    const Node* drink = findShowing(screen, vesselBack(3));
    ASSERT_NE(drink, nullptr);
    // The middle of the cup's bottom edge, in the background's coordinates: the expected spot does
    // not depend on the height of the cup's picture or on the screen offset.
    const Vec2 foot = background->convertToNodeSpace(
        drink->convertToWorldSpace({drink->getContentSize().width / 2, 0}));
    EXPECT_NEAR(foot.x, 192, 0.01);
    EXPECT_NEAR(foot.y, 504, 0.01);
    std::vector<std::string> layers;
    // The landing's stars may still be attached to the cup, so particle children are skipped and
    // the picture layers remain, in drawing order.
    for (Node* child : drink->getChildren())
        if (!dynamic_cast<engine::ParticleSystem*>(child)) layers.push_back(pictureOf(child));
    EXPECT_EQ(layers, (std::vector<std::string>{"decoration/Category/drink/3.png",
                                                "decoration/Category/drink/front/3.png"}));
    EXPECT_EQ(g_iDrinkIndex, 3);
    // Both choices sound before either landing, and the replaced cup still lands with its own
    // stars, hence two of each.
    EXPECT_EQ(takeEffects(), (std::vector<std::string>{"choose.mp3", "choose.mp3", "all star .mp3",
                                                       "all star .mp3"}));
    // The chosen item glows (the open tab wears a mark of its own).
    std::vector<const Node*> glowing;
    // The highlight is a child of the strip item it marks, so its parent tells which item was
    // chosen.
    for (const Node* highlight : allShowing(screen, kHighlight))
        glowing.push_back(highlight->getParent());
    ASSERT_EQ(glowing.size(), 1u);
    EXPECT_EQ(glowing[0], stripItem(strip, 3));
}

TEST_F(DecorateTest, ChosenPlateReplacesThePlatePicture) {
    arrive();
    category(kPlate);
    choose(3);
    EXPECT_EQ(pictureOf(plate), "decoration/Category/plate/3.png");
    EXPECT_EQ(g_iPlateIndex, 3);
    // Index 0 is a real choice and must be stored as 0, distinct from the -1 that means nothing
    // chosen.
    choose(0);
    EXPECT_EQ(pictureOf(plate), "decoration/Category/plate/0.png");
    EXPECT_EQ(g_iPlateIndex, 0);
    EXPECT_EQ(g_iDrinkIndex, -1);
}

TEST_F(DecorateTest, FruitsLandAtRandomPointsAndCanBeDraggedOnlyOnTheFood) {
    arrive();
    category(kFruit);
    // The same fruit three times: unlike drinks and plates, fruits add up and do not replace one
    // another.
    for (int i = 0; i < 3; ++i) choose(2);
    const std::vector<ToolSprite*> fruits = fruitsOnFood();
    ASSERT_EQ(fruits.size(), 3u);
    // In the coordinates of the food's parent, which are also those of the move rectangle compared
    // with it below.
    const engine::Rect box = food->getBoundingBox();
    for (ToolSprite* fruit : fruits) {
        EXPECT_EQ(pictureOf(fruit), "decoration/Category/fruit/2.png");
        EXPECT_NE(std::find(kPlateRandPos.begin(), kPlateRandPos.end(), fruit->getPosition()),
                  kPlateRandPos.end());
        // A food 300 wide, for example, would give a rectangle 210 wide, leaving 45 free on either
        // side.
        EXPECT_NEAR(fruit->getMoveRect().size.width, box.size.width * 0.7f, 0.01);
        EXPECT_NEAR(fruit->getMoveRect().getMidX(), box.getMidX(), 0.01);
        EXPECT_NEAR(fruit->getMoveRect().getMidY(), box.getMidY(), 0.01);
    }
    // The one on top follows the finger, up to the edge of the food's central part.
    ToolSprite* top = fruits.back();
    const Vec2 from = centreOf(top);
    // 500 down is meant to go well past the food, so the fruit has to stop at the rectangle's
    // lower edge. The limit applies to its judge position, which is what the next check reads.
    drag(from, from + Vec2(0, -500), 10);
    EXPECT_NEAR(top->getJudgePosition().y, top->getMoveRect().getMinY(), 0.01);
}

TEST_F(DecorateTest, FruitsLandOnEveryPointOfTheTableAndNowhereElse) {
    arrive();
    category(kFruit);
    std::vector<Vec2> landed;
    // The landing points are random, so the count matters: if the seven were drawn evenly and
    // independently, forty draws would miss at least one about 1.5% of the time, and fewer draws
    // would miss more often.
    for (int i = 0; i < 40; ++i) choose(i % 4);
    for (ToolSprite* fruit : fruitsOnFood()) {
        EXPECT_NE(std::find(kPlateRandPos.begin(), kPlateRandPos.end(), fruit->getPosition()),
                  kPlateRandPos.end())
            << fruit->getPosition().x << ", " << fruit->getPosition().y;
        if (std::find(landed.begin(), landed.end(), fruit->getPosition()) == landed.end())
            landed.push_back(fruit->getPosition());
    }
    EXPECT_EQ(fruitsOnFood().size(), 40u);
    // The loop has shown that the landed points belong to the table and kept each one once, so
    // equal sizes mean that all seven were hit.
    EXPECT_EQ(landed.size(), kPlateRandPos.size());
}

TEST_F(DecorateTest, ItemsWithTheBadgeCanStillBeChosen) {
    // Stored before arrive(), so the screen is built with both flags already false.
    engine::KeyValueStore::getInstance()->setBoolForKey("101", false);
    engine::KeyValueStore::getInstance()->setBoolForKey("201", false);
    arrive();
    choose(1);
    EXPECT_EQ(g_iDrinkIndex, 1);
    category(kFruit);
    choose(1);
    EXPECT_EQ(fruitsOnFood().size(), 1u);
}

TEST_F(DecorateTest, ResetAfterItsQuestionTakesEverythingOffAndKeepsTheStrip) {
    arrive();
    choose(2);
    category(kFruit);
    choose(0);
    choose(3);
    category(kPlate);
    choose(1);
    ASSERT_EQ(g_iDrinkIndex, 2);
    ASSERT_EQ(g_iPlateIndex, 1);

    tap(centreOf(reset));
    Dialog* dialog = openDialog(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Do you want to reset your food?");
    // The refusal comes first, while there is still something to lose: both fruits must survive
    // it, and the dialog must count as closed or the second press could not ask again.
    answer(dialog, false);
    EXPECT_EQ(fruitsOnFood().size(), 2u);
    EXPECT_FALSE(screen->isDialogShown());

    tap(centreOf(reset));
    answer(openDialog(screen), true);
    EXPECT_EQ(cupsOnScreen(), 0u);
    // One child left means the fruits are gone while the overlay is there, whether kept or put
    // back.
    ASSERT_EQ(food->getChildrenCount(), 1u);
    const Node* overlay = food->getChildren()[0];
    EXPECT_EQ(pictureOf(overlay), "decoration/2.png");
    EXPECT_EQ(lowerLeftOf(overlay), lowerLeftOf(food));
    EXPECT_EQ(pictureOf(plate), "decoration/default_plate.png");
    EXPECT_EQ(g_iDrinkIndex, -1);
    EXPECT_EQ(g_iPlateIndex, -1);
    EXPECT_FALSE(screen->isDialogShown());
    // The plate strip stays and still chooses plates.
    EXPECT_EQ(stripItemCount(strip), 21u);
    EXPECT_EQ(stripPicture(0), "decoration/Category/plate_icon/0.png");
    choose(2);
    EXPECT_EQ(pictureOf(plate), "decoration/Category/plate/2.png");

    // The back key's question must still open after a reset, and with its own text.
    backKey();
    dialog = openDialog(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Are you sure you want to start over?");
}

TEST_F(DecorateTest, NextPushesTheEatingScreenAndComingBackShowsTheScreenAsItWasLeft) {
    arrive();
    category(kFruit);
    choose(0);
    const Vec2 start = centreOf(stripItem(strip, 2));
    // The distance between neighbouring items, measured on the strip, so the drag moves it by one
    // item whatever the item width.
    const float stepLength = centreOf(stripItem(strip, 1)).x - centreOf(stripItem(strip, 0)).x;
    drag(start, start - Vec2(stepLength, 0), 8);
    // The strip must have come to rest, or the position recorded next would be one it was merely
    // passing through.
    wait(1);
    const Vec2 scrolled = centreOf(stripItem(strip, 3));
    const Vec2 fruitAt = fruitsOnFood().at(0)->getPosition();
    takeEffects();

    tap(centreOf(next));
    step(1);
    EXPECT_EQ(runningLayer(), "EatLayer");
    // Two scenes on the stack: the eating screen lies on top and the decoration screen is kept
    // below, which is what lets it come back unchanged.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 2u);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"all button_sound.mp3"});
    ASSERT_NE(decorationLayer, nullptr) << "the food stays alive under the eating screen";
    EXPECT_EQ(decorationLayer->getChildren().at(0), food);

    engine::Director::getInstance()->popScene();
    // Waits as long as the intro lasts, so a second one would have been heard and would have moved
    // the parts.
    wait(3.1f);
    EXPECT_EQ(runningLayer(), "DecorateLayer");
    EXPECT_TRUE(takeEffects().empty()) << "no second intro";
    EXPECT_EQ(stripPicture(0), "decoration/Category/fruit_icon/0.png");
    EXPECT_EQ(centreOf(stripItem(strip, 3)), scrolled);
    EXPECT_EQ(fruitsOnFood().at(0)->getPosition(), fruitAt);
    EXPECT_NEAR(plate->getPositionX(), 320, 0.01);

    // Still playable: the fruit strip chooses fruits.
    choose(3);
    EXPECT_EQ(fruitsOnFood().size(), 2u);
}

TEST_F(DecorateTest, NextWaitsForTheFoodAndForEverythingChosenToLand) {
    show();
    // Taken once and used for every press in this test, so it relies on the next button standing
    // still during the intro.
    const Vec2 nextAt = centreOf(next);
    tap(nextAt);  // the food is still sliding in: the eating screen would capture nothing
    EXPECT_EQ(runningLayer(), "DecorateLayer");
    wait(3.1f);

    struct Case {
        const char* name;
        int category;
    };
    for (const Case c :
         {Case{"a drink", kDrink}, Case{"a fruit", kFruit}, Case{"a plate", kPlate}}) {
        SCOPED_TRACE(c.name);
        category(c.category);
        // No wait between this tap and the press on next, so the item is certain to be in flight
        // when next is refused.
        tapStripItem(strip, 1);
        tap(nextAt);  // in the air: the eating screen would miss it
        EXPECT_EQ(runningLayer(), "DecorateLayer");
        wait(0.5f);
        tap(nextAt);
        step(1);
        ASSERT_EQ(runningLayer(), "EatLayer");
        engine::Director::getInstance()->popScene();
        settle();  // back on the screen, its buttons take presses a moment later
    }
    // The choices of the three rounds are still there together, so neither leaving for the eating
    // screen nor returning dropped an earlier one.
    EXPECT_EQ(g_iDrinkIndex, 1);
    EXPECT_EQ(g_iPlateIndex, 1);
    EXPECT_EQ(fruitsOnFood().size(), 1u);
}

TEST_F(DecorateTest, CategoryPressedDuringTheIntroLoadsAtOnceAndTheIntroEndsOnDrinks) {
    show();
    wait(2.2f);  // buttons in place, the strip still sliding in
    category(kFruit);
    EXPECT_TRUE(isShown(strip));
    EXPECT_EQ(stripPicture(0), "decoration/Category/fruit_icon/0.png");
    // 2.2 s and this second make 3.2 s, just past the intro's 3.1 s, so the intro's own loading of
    // the drinks has replaced the fruit strip.
    wait(1);
    EXPECT_EQ(stripPicture(0), "decoration/Category/drink_icon/0.png");
    // Checks what the strip does as well as what it shows: drink pictures that still dropped
    // fruits would fail here.
    choose(1);
    EXPECT_EQ(cupsOnScreen(), 1u) << "the strip chooses drinks";
    EXPECT_TRUE(fruitsOnFood().empty());
}

TEST_F(DecorateTest, BackKeyQuestionGoesHomeAndTheFoodLayerGoesWithTheScreen) {
    arrive();
    category(kPlate);
    choose(3);
    backKey();
    Dialog* dialog = openDialog(screen);
    ASSERT_NE(dialog, nullptr);
    answer(dialog, false);
    EXPECT_EQ(runningLayer(), "DecorateLayer");

    backKey();
    answer(openDialog(screen), true);
    // Frames for the change of scene to happen and the old screen to be destroyed, which is when
    // the food layer's global becomes null.
    step(2);
    EXPECT_EQ(runningLayer(), "HomeScene");
    // Home replaces the decoration screen; had it been pushed on top, the old screen and its food
    // layer would have stayed alive.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
    EXPECT_EQ(decorationLayer, nullptr);
    EXPECT_EQ(g_iPlateIndex, 3) << "kept until the next decoration screen is built";
}

TEST_F(DecorateTest, AnOlderScreenGoingAwayLeavesTheNewerScreensFoodLayer) {
    DecorateLayer* older = DecorateLayer::create();
    // create() returns an object that the pool releases at the end of the frame; the test takes
    // its own reference to decide when each screen dies.
    older->retain();
    DecorateLayer* newer = DecorateLayer::create();
    newer->retain();
    step(1);  // the pool lets go of both; the test holds them
    const engine::Layer* newerLayer = decorationLayer;
    ASSERT_NE(newerLayer, nullptr);
    EXPECT_EQ(newerLayer->getParent(), newer);
    // The global already points to the newer screen's layer. A screen going away may clear it only
    // if it still points to its own layer; clearing it regardless would take the food from the
    // screen in use.
    older->release();
    EXPECT_EQ(decorationLayer, newerLayer);
    newer->release();
    EXPECT_EQ(decorationLayer, nullptr);
}

}  // namespace

namespace {

// A chosen item flies from the strip straight to where it lands: when it lands it is where the
// flight ended, with no jump. The flying plate and cup pass under the plate and the food; a
// flying fruit passes over them.
struct Flight {
    const char* name;
    int category;
    int item;
    const char* flyingPicture;
    // Expected drawing order during the flight, checked against both the food layer and the plate.
    bool overTheFood;
};
const Flight kFlights[] = {
    {"a drink", kDrink, 3, "decoration/Category/drink/back/3.png", false},
    {"a fruit", kFruit, 2, "decoration/Category/fruit/2.png", true},
    {"a plate", kPlate, 1, "decoration/Category/plate/1.png", false},
};

class FlightTest : public DecorateTest {
protected:
    /// What the flight lands: the cup on the table, the fruit on the food, the plate.
    const Node* landed(const Flight& f) const {
        // A fruit is looked up as the last one on the food and gives null if none has landed. The
        // plate node itself stays and changes its picture, so that branch cannot report a missing
        // landing.
        if (f.category == kDrink) return findShowing(screen, vesselBack(f.item));
        if (f.category == kFruit) return fruitsOnFood().empty() ? nullptr : fruitsOnFood().back();
        return plate;
    }
    static Vec2 middleOf(const Node* node) {
        // Averages two opposite corners in world coordinates, so nodes with different anchors,
        // scales and parents can be compared. Corners at 100, 200 and 180, 260 give 140, 230.
        const Vec2 lowLeft = lowerLeftOf(node);
        const Vec2 upRight = node->convertToWorldSpace(
            Vec2(node->getContentSize().width, node->getContentSize().height));
        return (lowLeft + upRight) * 0.5f;
    }
};

TEST_F(FlightTest, ChosenItemsFlyToWhereTheyLandAndPassOverOrUnderTheFood) {
    arrive();
    for (const Flight& f : kFlights) {
        SCOPED_TRACE(f.name);
        category(f.category);
        wait(0.5f);
        tapStripItem(strip, f.item);
        Node* flying = nullptr;
        // An item in flight is a direct child of the screen, so the strip's icons and anything
        // already landed on the food are not searched.
        for (Node* child : screen->getChildren())
            if (pictureOf(child) == f.flyingPicture) flying = child;
        ASSERT_NE(flying, nullptr) << "nothing flies";
        // The screen removes the flying node when it lands; without this reference the loop below
        // would read getParent() from a destroyed object.
        const engine::Retained<Node> keep(flying);
        const Node* foodLayer = food->getParent();
        EXPECT_EQ(drawnOver(flying, foodLayer), f.overTheFood);
        EXPECT_EQ(drawnOver(flying, plate), f.overTheFood);
        Vec2 last = middleOf(flying), beforeLast = last;
        // Measures before stepping, so last is the final place seen while the node still had a
        // parent; once detached, its world position would mean nothing. The cap of 120 frames, 2 s
        // at 60 a second, ends the loop if nothing lands.
        for (int frame = 0; flying->getParent() && frame < 120; ++frame) {
            beforeLast = last;
            last = middleOf(flying);
            step(1);
        }
        const Node* item = landed(f);
        ASSERT_NE(item, nullptr);
        // The flight may cover one more frame's distance after the last measurement, so that much
        // is allowed, plus 2. If the last measured frame moved 15 units, the item may rest up to
        // 17 away; a larger gap is a visible jump.
        EXPECT_LT(middleOf(item).distance(last), last.distance(beforeLast) + 2)
            << "flew to " << last.x << "," << last.y << ", landed at " << middleOf(item).x << ","
            << middleOf(item).y;
        wait(0.5f);
    }
}

}  // namespace
