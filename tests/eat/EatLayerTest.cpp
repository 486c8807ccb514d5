/*
 * Plays whole meals on the eating screen with taps, held fingers and waits, and judges them by
 * rendered pixels, node positions, log lines and the trace of sounds, files and scenes. A test
 * usually calls decorate() to lay the food and choices under the screen, then eat() to push it and
 * wait for its bite mask. Meals end through a direct call of _percentCallback or through real
 * taps. The trace and the log build up as a test runs, so a count covers everything since the last
 * clear(). Tests that loop over cases pop the screen before the next decorate().
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "framework/Dialog.h"
#include "framework/SpriteButton.h"
#include "scenes/EatSprite.h"
#include "scenes/ShadeSprite.h"
#include "tests/eat/EatLayerTestSupport.h"

using namespace engine;

namespace {

class EatScreenTest : public EatLayerTest {
protected:
    // Gives the newest scene entry of the trace, in which callers search for a class name. With no
    // entry it is empty, so such a search fails instead of reading past the end.
    std::string lastSceneName() const {
        const std::vector<std::string> scenes = traced({"\"ev\":\"scene\""});
        return scenes.empty() ? "" : scenes.back();
    }
};

struct ChoiceCase {
    const char* name;
    // -1 is the default plate; in `drink`, -1 is no drink at all.
    int plate;
    int drink;
    const char* platePicture;
};

const ChoiceCase kChoices[] = {
    {"default plate, no drink", -1, -1, "decoration/default_plate.png"},
    {"plate 4 and drink 6", 4, 6, "decoration/Category/plate/4.png"},
};

TEST_F(EatScreenTest, SetUpFollowsTheChoices) {
    for (const ChoiceCase& c : kChoices) {
        SCOPED_TRACE(c.name);
        decorate(c.plate, c.drink);
        EatLayer* screen = eat();
        ASSERT_NE(screen, nullptr);
        // The plate is looked up by the picture it shows, so a screen that ignored the choice
        // gives null here and the case stops.
        const Node* plate = findShowing(screen, c.platePicture);
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->getPosition(), Vec2(320, 350));
        ShadeSprite* drink = screen->getDrink();
        EXPECT_EQ(drink != nullptr, c.drink != -1);
        if (drink) {
            const Node* cup = drink->getParent();
            EXPECT_EQ(cup->getPosition(), Vec2(152, 415));  // (192, 504) of the background
            EXPECT_EQ(cup->getAnchorPoint(), Vec2(0.5f, 0));
            EXPECT_EQ(cup->getChildren().back()->getAnchorPoint(), Vec2(0, 0));  // the front
        }
        EXPECT_EQ(button(screen, Button::Back)->getPosition(), Vec2(10, 110));
        EXPECT_EQ(button(screen, Button::Home)->getPosition(), Vec2(630, 110));
        // Above the 960 units of the design, so out of sight; the end of a meal brings it down
        // 1000 units to 480.
        EXPECT_EQ(button(screen, Button::Reset)->getPosition(), Vec2(320, 1480));
        EXPECT_EQ(button(screen, Button::Next)->getPosition(), Vec2(630, 950));
        EXPECT_FALSE(button(screen, Button::Next)->isVisible());
        // Takes the eating screen off the stack, so that the next decorate() replaces the
        // decoration scene and not this one.
        Director::getInstance()->popScene();
        step(1);
    }
}

TEST_F(EatScreenTest, TheDishIsCapturedSavedAndEaten) {
    decorate(-1, -1);
    // Pushed by hand, because eat() would wait for the bite mask and the moments before it is made
    // are checked here.
    Director::getInstance()->pushScene(EatLayer::createScene());
    step(1);
    EatLayer* screen = running();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(std::filesystem::exists(folder + "eat.png"));
    EXPECT_EQ(traced({"\"ev\":\"file\"", "\"path\":\"eat.png\""}).size(), 1u);
    // Stops short of the 0.2 s at which the dish is made; the 0.1 s after the check goes past it.
    wait(0.15);
    EXPECT_EQ(screen->getEatSprite(), nullptr);  // 0.2 s after the start
    wait(0.1);
    EatSprite* eat = screen->getEatSprite();
    ASSERT_NE(eat, nullptr);
    EXPECT_EQ(eat->getLocalZOrder(), 20);
    EXPECT_EQ(eat->_biteImage, "eat.png");
    EXPECT_EQ(eat->_particleFile, "biting.plist");
    EXPECT_EQ(eat->_soundFile, "sound/eating.mp3");

    // The dish shows the food where it was decorated, and nothing where there was none.
    const Image shown = render(eat, 640, 960);
    // (320, 334) is where decorate() centres the food, and (320, 800) lies well above it.
    EXPECT_GT(pixelAt(shown, 320, 334).a, 200);
    EXPECT_EQ(pixelAt(shown, 320, 800).a, 0);

    // A bite is the packaged mask's shape (100 x 100, its hole 85 across), not the dish file
    // of the same name in the data folder.
    tap({320, 334});
    // Bitten pixels no longer show, so the drop in the count is the size of the bite. A round hole
    // 85 across covers about 5,670 pixels, between the two bounds. The numbers are unsigned: a
    // dish that grew would wrap to a huge value and fail the upper one.
    const uint32_t eaten = EatSprite::calcute(shown) - EatSprite::calcute(render(eat, 640, 960));
    EXPECT_GT(eaten, 4000u);
    EXPECT_LT(eaten, 85u * 85u);
    EXPECT_EQ(pixelAt(render(eat, 640, 960), 320, 334).a, 0);
}

TEST_F(EatScreenTest, MealEndsOnlyAboveSeventyEightPercent) {
    decorate(-1, 2);
    EatLayer* screen = eat();
    EatSprite* eat = screen->getEatSprite();
    ASSERT_NE(eat, nullptr);
    // Exactly the limit, which must not end the meal: the dish can still be bitten, next stays
    // hidden and eat again stays up.
    eat->_percentCallback(0.78f);
    wait(1.1);
    EXPECT_TRUE(eat->getEnable());
    EXPECT_FALSE(button(screen, Button::Next)->isVisible());
    EXPECT_EQ(button(screen, Button::Reset)->getPositionY(), 1480);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "0.780000"), 1);

    // The next float above 0.78f, the smallest share that is over the limit. Together with the
    // call before it, this pins the comparison to "greater than".
    eat->_percentCallback(std::nextafter(0.78f, 1.0f));
    EXPECT_FALSE(eat->getEnable());
    EXPECT_TRUE(button(screen, Button::Next)->isVisible());
    // Long enough for the button's drop to finish, so its resting height is read and not a point
    // on the way.
    wait(1.1);
    EXPECT_FLOAT_EQ(button(screen, Button::Reset)->getPositionY(), 480);

    // Eat again: whole dish, full drink, next hidden, the button back out of sight.
    screen->getDrink()->resumAction();
    // Lets the drink sink first; without this the check for a full drink would pass even if eat
    // again never refilled it.
    wait(1);
    // The place where the button came to rest.
    tap({320, 480});
    EXPECT_TRUE(eat->getEnable());
    EXPECT_FALSE(button(screen, Button::Next)->isVisible());
    EXPECT_EQ(screen->getDrink()->getSrcSprite()->getPositionY(), 0);
    wait(1.1);
    EXPECT_FLOAT_EQ(button(screen, Button::Reset)->getPositionY(), 1480);
}

TEST_F(EatScreenTest, EatingByTapsEndsTheMealThenNextStartsANewRound) {
    decorate(3, -1);
    EatLayer* screen = eat();
    wait(4);  // the reference is measured
    // A tap on back would leave the screen and one on home would open its dialog, so bites under
    // either are left out.
    const Rect back = button(screen, Button::Back)->getBoundingBox();
    const Rect home = button(screen, Button::Home)->getBoundingBox();
    // Bites 50 apart leave no food between them: the point furthest from four neighbours is about
    // 35 away, and a hole reaches about 42 from its middle.
    for (float y = 160; y <= 520; y += 50) {  // bites over the whole food, not on the buttons
        for (float x = 50; x <= 600; x += 50) {
            if (!back.containsPoint(Vec2(x, y)) && !home.containsPoint(Vec2(x, y))) tap({x, y});
        }
    }
    wait(4.1);
    ASSERT_TRUE(button(screen, Button::Next)->isVisible());
    // Counted once the meal is over; a measurement still running would add to it during the next
    // wait.
    const size_t reports = traced({"\"ev\":\"log\""}).size();
    wait(4);
    EXPECT_EQ(traced({"\"ev\":\"log\""}).size(), reports);  // no report after the end
    // A chew for each tap on the food; those beside it take nothing.
    const size_t chews = traced({"\"ev\":\"effect\"", "sound/eating.mp3"}).size();
    // The grid has 8 rows of 12, at most 96 taps, so a count under 80 shows that taps beside the
    // food stay silent.
    EXPECT_GT(chews, 10u);
    EXPECT_LT(chews, 80u);

    tap(centreOf(button(screen, Button::Next)));
    step(1);
    EXPECT_NE(lastSceneName().find("MakeStepOneLayer"), std::string::npos) << lastSceneName();
    // The decoration scene that lay under the eating screen is gone too, so a new round does not
    // pile up on the old one.
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 1u);
}

// The hidden button keeps its place, so a finger can land on it during a meal; if it answered, the
// round could be left before the food was eaten.
TEST_F(EatScreenTest, HiddenNextTakesNoTouch) {
    decorate(-1, -1);
    EatLayer* screen = eat();
    const Vec2 next = centreOf(button(screen, Button::Next));
    tap(next);
    step(1);
    EXPECT_EQ(running(), screen);
}

TEST_F(EatScreenTest, HoldingTheCupDrinksAndLiftingStopsIt) {
    decorate(-1, 0);
    // The loop is started through AudioHelp but silenced on the player directly, so whatever
    // AudioHelp remembers of it is still there when the drink asks for its own loop.
    AudioHelp::getInstance()->playLoofEffect("fire.mp3");  // left in the slot by step two
    engine::AudioPlayer::getInstance()->stopAllEffects();
    EatLayer* screen = eat();
    trace.clear();
    ShadeSprite* drink = screen->getDrink();
    const Vec2 cup = centreOf(drink->getParent());
    dispatcher()->dispatchTouchBegan(1, cup.x, cup.y);
    wait(1);
    // The drink sinks about 30 units for each second the cup is held.
    EXPECT_NEAR(drink->getSrcSprite()->getPositionY(), -30, 1.0);
    EXPECT_EQ(traced({"\"op\":\"play\"", "sound/drink.mp3", "\"loop\":true"}).size(), 1u);
    dispatcher()->dispatchTouchEnded(1, cup.x, cup.y);
    step(1);
    EXPECT_EQ(traced({"\"op\":\"stopAll\""}).size(), 1u);
    const float stopped = drink->getSrcSprite()->getPositionY();
    wait(1);
    // Compared exactly: after the lift not even a small drift is allowed.
    EXPECT_EQ(drink->getSrcSprite()->getPositionY(), stopped);

    // The next hold has its sound again.
    dispatcher()->dispatchTouchBegan(1, cup.x, cup.y);
    step(2);
    dispatcher()->dispatchTouchEnded(1, cup.x, cup.y);
    step(1);
    // One play for each hold; a sound slot not freed by the first lift would leave the second hold
    // silent.
    EXPECT_EQ(traced({"\"op\":\"play\"", "sound/drink.mp3"}).size(), 2u);

    // A bite elsewhere is not drinking: its chewing is not cut off.
    tap({320, 330});
    // Still the two stops from the two lifts off the cup; the bite's own lift adds none.
    EXPECT_EQ(traced({"\"op\":\"stopAll\""}).size(), 2u);
}

TEST_F(EatScreenTest, EatAgainTappedTwiceQuicklyComesBackAfterTheNextMeal) {
    decorate(-1, -1);
    EatLayer* screen = eat();
    EatSprite* eat = screen->getEatSprite();
    ASSERT_NE(eat, nullptr);
    SpriteButton* again = button(screen, Button::Reset);
    eat->_percentCallback(0.9f);
    wait(1.1);
    const Vec2 at = centreOf(again);
    const size_t chews = traced({"sound/eating.mp3"}).size();
    // The first tap starts the new meal and sends the button up; the second must neither bite the
    // fresh dish nor disturb that move.
    tap(at);
    tap(at);  // the button has only just started to leave: still under the finger
    wait(1.1);
    EXPECT_FLOAT_EQ(again->getPositionY(), 1480);
    EXPECT_EQ(traced({"sound/eating.mp3"}).size(), chews) << "the second tap bit the dish";

    eat->_percentCallback(0.9f);  // the next meal eaten
    wait(1.1);
    // A button left at a wrong height by the double tap could miss its place here, so the next
    // drop is checked as well.
    EXPECT_FLOAT_EQ(again->getPositionY(), 480);
}

TEST_F(EatScreenTest, CrumbsFallBehindTheFoodAndEatAgainShowsOverIt) {
    decorate(-1, 2);
    EatLayer* screen = eat();
    EatSprite* eat = screen->getEatSprite();
    ASSERT_NE(eat, nullptr);
    tap({320, 330});
    // The crumbs exist once a bite has been made, so they are looked up after the tap.
    ParticleSystem* crumbs = findKind<ParticleSystem>(screen);
    ASSERT_NE(crumbs, nullptr);
    EXPECT_TRUE(drawnOver(eat, crumbs));
    EXPECT_TRUE(drawnOver(eat, screen->getDrink()->getParent())) << "the cup behind the food";
    eat->_percentCallback(0.9f);
    wait(1.1);
    for (Button b : {Button::Reset, Button::Next}) EXPECT_TRUE(drawnOver(button(screen, b), eat));
}

struct FingersCase {
    const char* name;
    Vec2 second;    // where the second finger comes down and is lifted, cup centre = (0, 0)
    bool onTheCup;  // the second finger is on the cup too
};

// In both cases the second finger comes and goes while the first stays on the cup. The drink must
// go on sinking with its one sound, and stop when the first finger lifts.
TEST_F(EatScreenTest, EachFingerOnTheCupDrinksUntilItsOwnLift) {
    const FingersCase cases[] = {
        {"a bite elsewhere", Vec2(170, -90), false},
        {"a second finger on the cup", Vec2(5, 5), true},
    };
    for (const FingersCase& c : cases) {
        SCOPED_TRACE(c.name);
        decorate(-1, 0);
        EatLayer* screen = eat();
        ShadeSprite* drink = screen->getDrink();
        const Vec2 cup = centreOf(drink->getParent());
        const Vec2 second = cup + c.second;
        trace.clear();
        dispatcher()->dispatchTouchBegan(1, cup.x, cup.y);
        step(2);
        dispatcher()->dispatchTouchBegan(2, second.x, second.y);
        step(2);
        dispatcher()->dispatchTouchEnded(2, second.x, second.y);
        step(1);
        const float lifted = drink->getSrcSprite()->getPositionY();
        wait(0.5);
        // At about 30 units a second, half a second sinks the drink some 15 units, so 10 leaves
        // room for the timing of frames.
        EXPECT_LT(drink->getSrcSprite()->getPositionY(), lifted - 10) << "still drinking";
        // The pattern has no closing quote, so it matches a stop of one sound as well as
        // "stopAll".
        EXPECT_TRUE(traced({"\"op\":\"stop"}).empty()) << "the drinking sound was cut";
        // A second finger on the cup must not start a second loop over the first.
        EXPECT_EQ(traced({"\"op\":\"play\"", "sound/drink.mp3"}).size(), 1u);

        dispatcher()->dispatchTouchEnded(1, cup.x, cup.y);
        step(1);
        const float stopped = drink->getSrcSprite()->getPositionY();
        wait(0.5);
        EXPECT_EQ(drink->getSrcSprite()->getPositionY(), stopped);
        EXPECT_EQ(traced({"\"op\":\"stopAll\""}).size(), 1u);
        Director::getInstance()->popScene();
        step(1);
    }
}

TEST_F(EatScreenTest, LeavingWhileAFingerHoldsTheCupStopsTheDrinkingSound) {
    decorate(-1, 0);
    EatLayer* screen = eat();
    const Vec2 cup = centreOf(screen->getDrink()->getParent());
    const Vec2 back = centreOf(button(screen, Button::Back));
    settle();
    dispatcher()->dispatchTouchBegan(1, cup.x, cup.y);
    step(2);
    // Cleared while the drink is sounding, so the stop counted below comes from leaving the
    // screen.
    trace.clear();
    dispatcher()->dispatchTouchBegan(2, back.x, back.y);
    step(1);
    dispatcher()->dispatchTouchEnded(2, back.x, back.y);
    step(2);
    ASSERT_EQ(Director::getInstance()->getSceneStackSize(), 1u) << "back to the decoration";
    EXPECT_EQ(traced({"\"op\":\"stopAll\""}).size(), 1u) << "the drink would loop on";
    // The first finger is still down when its screen has gone, and its late lift must do no harm.
    dispatcher()->dispatchTouchEnded(1, cup.x, cup.y);
    step(1);
}

TEST_F(EatScreenTest, BackShowsTheDecorationAndTheNextMealIsCapturedAfresh) {
    decorate(-1, -1);
    EatLayer* screen = eat();
    const uint32_t firstMeal = EatSprite::calcute(render(screen->getEatSprite(), 640, 960));
    const Vec2 back = centreOf(button(screen, Button::Back));
    settle();
    tap(back);
    step(1);
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 1u);
    // The food layer is back two levels under the running scene, where decorate() hung it:
    // capturing it must not leave it detached.
    EXPECT_EQ(decorationLayer->getParent()->getParent(),
              Director::getInstance()->getRunningScene());

    // A fruit more, beside the food: the new meal shows it, not the cached old picture.
    Sprite* food = dynamic_cast<Sprite*>(decorationLayer->getChildren().front());
    Sprite* fruit = Sprite::create("decoration/Category/fruit/3.png");
    fruit->setPosition(60, 150);
    food->addChild(fruit);
    screen = eat();
    // The same picture again would give the same count, so 1500 more pixels can come from the
    // added fruit alone.
    EXPECT_GT(EatSprite::calcute(render(screen->getEatSprite(), 640, 960)), firstMeal + 1500);
    EXPECT_EQ(traced({"\"ev\":\"file\"", "eat.png"}).size(), 2u);
}

TEST_F(EatScreenTest, AFailedWriteKeepsTheOldDishAndTheMealGoesOnFromMemory) {
    decorate(-1, -1);
    std::ofstream(folder + "eat.png") << "an earlier dish";
    // Writes past 1 KB fail as they do on a full disk (with EFBIG rather than ENOSPC).
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Lowers just the soft limit and leaves the hard one, so that the process may raise it again
    // afterwards.
    rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // By default this signal ends the process; ignored, it lets the write return an error that the
    // screen has to handle.
    void (*const oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    logLines.clear();
    // The dish must be captured and saved within this statement, the one step run under the limit.
    Director::getInstance()->pushScene(EatLayer::createScene());
    // Put back before any further assertion: one that returned early would leave the limit on for
    // the tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    step(1);
    EatLayer* screen = running();
    wait(0.25);
    ASSERT_NE(screen, nullptr);

    // The file is the old one, whole, with no half-written copy beside it; one line says so.
    std::ifstream kept(folder + "eat.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "an earlier dish");
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("eat.png.tmp"), std::string::npos);
    const auto failures = std::count_if(logLines.begin(), logLines.end(), [](const auto& line) {
        return line.find("cannot save picture") != std::string::npos &&
               line.find("eat.png") != std::string::npos;
    });
    EXPECT_EQ(failures, 1);
    // A failed save must not be traced as a written file.
    EXPECT_TRUE(traced({"\"ev\":\"file\"", "eat.png"}).empty());

    // The meal is the food as captured.
    ASSERT_NE(screen->getEatSprite(), nullptr);
    // The file holds plain text and no picture, so what shows here can come only from the capture
    // in memory.
    const Image shown = render(screen->getEatSprite(), 640, 960);
    EXPECT_GT(pixelAt(shown, 320, 334).a, 200);
    EXPECT_EQ(pixelAt(shown, 320, 800).a, 0);
}

TEST_F(EatScreenTest, HomeAsksFirstAndYesGoesHome) {
    decorate(-1, -1);
    EatLayer* screen = eat();
    const Vec2 home = centreOf(button(screen, Button::Home));
    settle();
    tap(home);
    Dialog* dialog = findKind<Dialog>(screen);
    ASSERT_NE(dialog, nullptr);
    // Far above the dish at 20, so the question is not covered by the food.
    EXPECT_EQ(dialog->getLocalZOrder(), 9999);
    EXPECT_FALSE(screen->isDialogShown());
    answer(dialog, true);
    wait(0.2);
    EXPECT_NE(lastSceneName().find("HomeScene"), std::string::npos) << lastSceneName();
    // Going home drops the decoration scene as well as the eating screen.
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 1u);
}

// decorate() is not called, so there is no food layer to capture. The screen must still open,
// without a dish, and log the reason once.
TEST_F(EatScreenTest, NoDecoratedFoodMeansNothingToEat) {
    EatLayer* screen = eat();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getEatSprite(), nullptr);
    EXPECT_EQ(
        std::count(logLines.begin(), logLines.end(), "nothing to eat: there is no decorated food"),
        1);
}

}  // namespace

namespace {

// A bite on the eating screen chews once (a chew that loops would never stop), and leaves its
// hole with a darker rim of food round it; the food further out is as it was.
TEST_F(EatScreenTest, ABiteChewsOnceAndLeavesAHoleWithADarkerRim) {
    decorate(-1, -1);
    EatLayer* screen = eat();
    ASSERT_NE(screen->getEatSprite(), nullptr);
    const Vec2 bite(320, 334);
    // Kept to compare with the bitten dish pixel by pixel, since the food's own colours differ
    // from place to place.
    const Image before = render(screen->getEatSprite(), 640, 960);
    trace.clear();
    tap(bite);
    wait(1.0);  // the crumbs have fallen
    const Image after = render(screen->getEatSprite(), 640, 960);
    EXPECT_EQ(traced({"\"op\":\"play\"", "sound/eating.mp3", "\"loop\":false"}).size(), 1u);
    EXPECT_TRUE(traced({"\"loop\":true"}).empty()) << "nothing goes on sounding";

    // Along each way out of the hole: just past its edge the food shows darker, a little
    // further (past the rim, about 7 units wide) as it was.
    EXPECT_EQ(pixelAt(after, 320, 334).a, 0);
    const auto at = [](const Image& image, const Vec2& p) {
        return pixelAt(image, int(std::lround(p.x)), int(std::lround(p.y)));
    };
    // The channels are added as ints, so the sum can pass 255 without wrapping.
    const auto brightness = [](const Color4B& c) { return c.r + c.g + c.b; };
    for (const Vec2& way : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
        SCOPED_TRACE(std::to_string(way.x) + "," + std::to_string(way.y));
        // Walks outwards from the middle of the bite to the first solid pixel. The cap of 80 ends
        // the walk when no food is met, and the upper bound below then fails; a hole 85 across
        // should give about 42.
        float edge = 0;
        while (edge < 80 && at(after, bite + way * edge).a < 200) ++edge;
        ASSERT_GT(edge, 20) << "a hole of a bite's size";
        ASSERT_LT(edge, 60);
        const Vec2 rim = bite + way * (edge + 1);
        // Without food here before the bite, the two brightness checks would compare empty pixels.
        ASSERT_GT(at(before, rim).a, 200) << "food there";
        EXPECT_LT(brightness(at(after, rim)), brightness(at(before, rim)) * 0.9) << "darker";
        // Twice the rim's width past the edge, so clear of the darkening even where the edge is
        // uneven.
        const Vec2 out = bite + way * (edge + 14);
        EXPECT_TRUE(colorNear(at(after, out), at(before, out)));
    }
}

}  // namespace
