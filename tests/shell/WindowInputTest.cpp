#include <gtest/gtest.h>

#include <SDL.h>

#include "desktop/WindowInput.h"
#include "engine/scene/Director.h"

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
        {window(SDL_WINDOWEVENT_FOCUS_LOST), std::nullopt},  // no finger down
        {mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6), Kind::Down},
        {window(SDL_WINDOWEVENT_FOCUS_LOST), Kind::Cancel},
        {mouse(SDL_MOUSEMOTION, 0, 20, 30), std::nullopt},  // the cancelled finger is gone
    };
    WindowInput input;
    int index = 0;
    for (const Translation& step : steps) {
        const auto got = input.translate(step.event, size);
        EXPECT_EQ(got.has_value(), step.kind.has_value()) << "step " << index;
        if (got && step.kind) {
            EXPECT_EQ(got->kind, *step.kind) << "step " << index;
        }
        ++index;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_TRUE(input.translate(quit, size));
    EXPECT_EQ(input.translate(quit, size)->kind, Kind::Quit);
}

TEST(WindowInput, TouchesCarryScriptPrecision) {
    Director::getInstance()->setFrameSize({640, 960});
    Director::getInstance()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::NO_BORDER);
    WindowInput input;
    // A 3-pixel-wide window: a third of a unit is written as 213.33 in a recording.
    const auto down = input.translate(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 0), {3, 960});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->x, 213.33f);
    EXPECT_EQ(down->y, 960.0f);
    // The cancel comes where the finger last was.
    const auto cancel = input.translate(window(SDL_WINDOWEVENT_FOCUS_LOST), {3, 960});
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->x, 213.33f);
}

}  // namespace
