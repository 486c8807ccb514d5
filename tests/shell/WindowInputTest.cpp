#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/scene/Director.h"
#include "shell/WindowInput.h"

namespace {

using engine::Director;
using engine::Size;
using engine::Vec2;
using Kind = InputEvent::Kind;

struct MappingCase {
    Size frame;
    Size design;
    Size window;
    Vec2 pixel;
    Vec2 world;
};

TEST(WindowInput, WindowPixelsBecomeWorldCoordinates) {
    const MappingCase cases[] = {
        // The design frame itself: y flips, origin lower left.
        {{640, 960}, {640, 960}, {640, 960}, {0, 0}, {0, 960}},
        {{640, 960}, {640, 960}, {640, 960}, {640, 960}, {640, 0}},
        // A tall phone adapted to the frame's proportions, in a window scaled to half size.
        {{1080, 1920}, {640, 1137.78f}, {540, 960}, {270, 480}, {320, 568.89f}},
        // A tablet: the design area is wider than 640.
        {{1536, 2048}, {720, 960}, {768, 1024}, {0, 1024}, {0, 0}},
        {{1536, 2048}, {720, 960}, {768, 1024}, {768, 0}, {720, 960}},
        // Design area cropped left and right: the window shows the middle 540 units.
        {{1080, 1920}, {640, 960}, {1080, 1920}, {0, 0}, {50, 960}},
    };
    Director* director = Director::getInstance();
    for (const MappingCase& c : cases) {
        director->setFrameSize(c.frame);
        director->setDesignResolutionSize(c.design.width, c.design.height,
                                          engine::ResolutionPolicy::NO_BORDER);
        const Vec2 world = WindowInput::toWorld(c.pixel.x, c.pixel.y, c.window);
        EXPECT_NEAR(world.x, c.world.x, 0.01f) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(world.y, c.world.y, 0.01f) << c.frame.width << "x" << c.frame.height;
    }
    director->setFrameSize({640, 960});
    director->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::NO_BORDER);
}

SDL_Event mouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

struct Translation {
    SDL_Event event;
    std::optional<Kind> kind;  // nothing: the event is not input
};

TEST(WindowInput, MouseKeysAndWindowEventsMapToGameInput) {
    const Size size{640, 960};
    const Translation steps[] = {
        {mouse(SDL_MOUSEMOTION, 0, 10, 10), std::nullopt},  // hovering is no touch
        {mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10), std::nullopt},
        {mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), Kind::Down},
        {mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), std::nullopt},  // already down
        {mouse(SDL_MOUSEMOTION, 0, 20, 30), Kind::Move},
        {mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 30), Kind::Up},
        {mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 30), std::nullopt},
        {key(SDL_KEYDOWN, SDLK_ESCAPE), std::nullopt},  // the key counts when released
        {key(SDL_KEYUP, SDLK_ESCAPE), Kind::Back},
        {key(SDL_KEYUP, SDLK_BACKSPACE), Kind::Back},
        {key(SDL_KEYUP, SDLK_RETURN), std::nullopt},
        {window(SDL_WINDOWEVENT_MINIMIZED), Kind::Background},
        {window(SDL_WINDOWEVENT_RESTORED), Kind::Foreground},
        // A hidden browser tab, a locked phone.
        {window(SDL_WINDOWEVENT_HIDDEN), Kind::Background},
        {window(SDL_WINDOWEVENT_SHOWN), Kind::Foreground},
        {window(SDL_WINDOWEVENT_FOCUS_LOST), std::nullopt},  // no finger down
        {mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6), Kind::Down},
        {window(SDL_WINDOWEVENT_FOCUS_LOST), Kind::Cancel},
        {mouse(SDL_MOUSEMOTION, 0, 20, 30), std::nullopt},  // the cancelled finger is gone
    };
    WindowInput input;
    int index = 0;
    for (const Translation& step : steps) {
        const auto got = input.translate(step.event, size);
        ASSERT_EQ(got.size(), step.kind ? 1u : 0u) << "step " << index;
        if (step.kind) {
            EXPECT_EQ(got[0].kind, *step.kind) << "step " << index;
            EXPECT_EQ(got[0].finger, 1) << "step " << index;
        }
        ++index;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(input.translate(quit, size).size(), 1u);
    EXPECT_EQ(input.translate(quit, size)[0].kind, Kind::Quit);
}

TEST(WindowInput, TouchesCarryScriptPrecision) {
    Director::getInstance()->setFrameSize({640, 960});
    Director::getInstance()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::NO_BORDER);
    WindowInput input;
    // A 3-pixel-wide window: a third of a unit is written as 213.33 in a recording.
    const auto down = input.translate(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 0), {3, 960});
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].x, 213.33f);
    EXPECT_EQ(down[0].y, 960.0f);
    // The cancel comes where the finger last was.
    const auto cancel = input.translate(window(SDL_WINDOWEVENT_FOCUS_LOST), {3, 960});
    ASSERT_EQ(cancel.size(), 1u);
    EXPECT_EQ(cancel[0].x, 213.33f);
}

struct FitCase {
    Size window;
    Size frame;
    engine::Rect area;
};

TEST(WindowInput, FrameFitsWholeWithBars) {
    const FitCase cases[] = {
        {{640, 960}, {640, 960}, {0, 0, 640, 960}},        // the frame's own size
        {{1280, 960}, {640, 960}, {320, 0, 640, 960}},     // wide: bars left and right
        {{640, 1280}, {640, 960}, {0, 160, 640, 960}},     // tall: bars above and below
        {{1920, 1080}, {640, 960}, {600, 0, 720, 1080}},   // fullscreen on a wide screen
        {{321, 480}, {640, 960}, {0, 0, 320, 480}},        // an odd pixel left over
        {{1080, 1920}, {1080, 1920}, {0, 0, 1080, 1920}},  // a phone frame at its size
        {{100, 100}, {0, 0}, {0, 0, 100, 100}},            // no frame: the whole window
    };
    for (const FitCase& c : cases) {
        const engine::Rect area = WindowInput::fitFrame(c.window, c.frame);
        EXPECT_EQ(area.origin.x, c.area.origin.x) << c.window.width << "x" << c.window.height;
        EXPECT_EQ(area.origin.y, c.area.origin.y) << c.window.width << "x" << c.window.height;
        EXPECT_EQ(area.size.width, c.area.size.width) << c.window.width << "x" << c.window.height;
        EXPECT_EQ(area.size.height, c.area.size.height) << c.window.width << "x" << c.window.height;
    }
}

TEST(WindowInput, ResizedWindowMapsTheFrameNotTheBars) {
    Director::getInstance()->setFrameSize({640, 960});
    Director::getInstance()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::NO_BORDER);
    WindowInput input;
    input.setFrameSize({640, 960});
    // A 1280 x 960 window shows the frame from x 320 to 960.
    const struct {
        int x, y;
        Vec2 world;
    } cases[] = {{320, 0, {0, 960}}, {640, 480, {320, 480}}, {960, 960, {640, 0}}};
    for (const auto& c : cases) {
        const auto down =
            input.translate(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y), {1280, 960});
        ASSERT_EQ(down.size(), 1u);
        EXPECT_EQ(down[0].x, c.world.x) << c.x;
        EXPECT_EQ(down[0].y, c.world.y) << c.x;
        input.translate(mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.x, c.y), {1280, 960});
    }
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

struct FingerStep {
    SDL_Event event;
    std::vector<std::pair<Kind, int>> expected;  // kind and finger number of each input
};

TEST(WindowInput, TouchscreenFingersAreFingers) {
    Director::getInstance()->setFrameSize({640, 960});
    Director::getInstance()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::NO_BORDER);
    SDL_Event fromTouch = mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    const FingerStep steps[] = {
        {finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), {{Kind::Down, 1}}},
        {fromTouch, {}},  // the mouse SDL makes up from the touch is not a second finger
        {finger(SDL_FINGERDOWN, 78, 0.25f, 0.25f), {{Kind::Down, 2}}},
        {finger(SDL_FINGERDOWN, 78, 0.25f, 0.25f), {}},  // already down
        {finger(SDL_FINGERMOTION, 78, 0.5f, 0.25f), {{Kind::Move, 2}}},
        {finger(SDL_FINGERMOTION, 99, 0.5f, 0.25f), {}},  // never went down
        {finger(SDL_FINGERUP, 77, 0.5f, 0.5f), {{Kind::Up, 1}}},
        // The mouse takes the lowest free number, next to the finger still down.
        {mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), {{Kind::Down, 1}}},
        {finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f), {{Kind::Down, 3}}},
        // Losing the focus lifts everything held, each where it last was.
        {window(SDL_WINDOWEVENT_FOCUS_LOST),
         {{Kind::Cancel, 1}, {Kind::Cancel, 2}, {Kind::Cancel, 3}}},
        {finger(SDL_FINGERUP, 78, 0.5f, 0.25f), {}},
    };
    WindowInput input;
    int index = 0;
    for (const FingerStep& step : steps) {
        const auto got = input.translate(step.event, {640, 960});
        ASSERT_EQ(got.size(), step.expected.size()) << "step " << index;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, step.expected[i].first) << "step " << index;
            EXPECT_EQ(got[i].finger, step.expected[i].second) << "step " << index;
        }
        ++index;
    }
    // A touch lands where its share of the window is: the middle is the design's middle.
    WindowInput fresh;
    const auto down = fresh.translate(finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f), {320, 480});
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].x, 320.0f);
    EXPECT_EQ(down[0].y, 720.0f);
}

}  // namespace
