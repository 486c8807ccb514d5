// The desktop window on a real X server (Xvfb with a small window manager, both started by
// the test): resized and made fullscreen, the game's frame stays whole, centred, with black bars.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/GameApp.h"
#include "engine/base/Log.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "shell/Shell.h"

extern char** environ;

namespace {

constexpr int SCREEN_WIDTH = 1600;
constexpr int SCREEN_HEIGHT = 1200;
/// X answers a resize when it gets to it: frames are run until the change shows, this many at most.
constexpr int MAX_FRAMES_TO_SETTLE = 600;
/// The window manager is looked for every 10 ms, this many times at most.
constexpr int MAX_WAITS_FOR_MANAGER = 1000;
/// The test's X server takes a display from FIRST_DISPLAY on; so many are tried at most.
constexpr int FIRST_DISPLAY = 100;
constexpr int DISPLAYS_TO_PICK_FROM = 5000;
constexpr int MAX_DISPLAYS_TRIED = 10;

pid_t spawn(const char* const argv[]) {
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return 0;
    return pid;
}

void stop(pid_t pid) {
    if (!pid) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

/// True once a window manager that follows the freedesktop hints runs on `display`; SDL asks
/// once, when its video starts, and only then goes fullscreen through the manager.
bool managerRuns(const std::string& display) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    const bool found = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &items, &after, &value) == Success &&
                       items == 1;
    if (value) XFree(value);
    XCloseDisplay(x);
    return found;
}

/// An X server of the test binary's own, on a display number it picks itself, with a window
/// manager (fullscreen is the manager's doing). It lives as long as SDL's connection to it:
/// the whole process.
class XServer : public ::testing::Environment {
public:
    static const std::string& display() { return _display; }

    void SetUp() override {
        // Each test process asks for displays of its own, from a number its pid picks: X
        // servers that pick a free display themselves at the same moment can take each
        // other's sockets. A display already taken makes the server exit; the next is tried.
        for (int attempt = 0; attempt < MAX_DISPLAYS_TRIED && _display.empty(); ++attempt) {
            const int number = FIRST_DISPLAY + (int(getpid()) * MAX_DISPLAYS_TRIED + attempt) %
                                                   DISPLAYS_TO_PICK_FROM;
            const std::string display = ":" + std::to_string(number);
            if (startServer(display) && !startManager(display)) TearDown();
        }
    }
    void TearDown() override {
        SDL_Quit();  // SDL's display connection goes first, or losing the server ends the process
        stop(_manager);
        stop(_pid);
        _manager = _pid = 0;
    }

private:
    /// Starts Xvfb on `display`; true once it answers there.
    bool startServer(const std::string& display) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        const std::string fd = std::to_string(fds[1]);
        const std::string screen =
            std::to_string(SCREEN_WIDTH) + "x" + std::to_string(SCREEN_HEIGHT) + "x24";
        // No reset when the last client leaves: the checks below connect and close one after
        // another, and each reset starts the server again (its GL too), seconds on a busy
        // machine; a window manager that connected during one lost its connection and quit,
        // and the checks went on resetting the server.
        const char* server[] = {"Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen",
                                "0",    screen.c_str(),  "-nolisten",  "tcp",      "-noreset",
                                nullptr};
        _pid = spawn(server);
        close(fds[1]);
        // The server writes its display number once it listens; it exits if the display is taken.
        char ready = 0;
        const bool listening = _pid && read(fds[0], &ready, 1) == 1;
        close(fds[0]);
        if (listening) {
            if (Display* x = XOpenDisplay(display.c_str())) {
                XCloseDisplay(x);
                return true;
            }
        }
        stop(_pid);
        _pid = 0;
        return false;
    }

    /// Starts the window manager on `display`; true once it runs.
    bool startManager(const std::string& display) {
        // A configuration of its own: the system's starts clocks and menus.
        const std::string config =
            std::string(TEST_BINARY_DIR) + "/window-test-jwmrc-" + std::to_string(getpid());
        std::ofstream(config) << "<?xml version=\"1.0\"?>\n<JWM></JWM>\n";
        const char* manager[] = {"jwm", "-display", display.c_str(), "-f", config.c_str(), nullptr};
        _manager = spawn(manager);
        for (int i = 0; _manager && i < MAX_WAITS_FOR_MANAGER; ++i) {
            // A manager that quit will not come: the next display is tried at once.
            if (waitpid(_manager, nullptr, WNOHANG) == _manager) {
                _manager = 0;
                return false;
            }
            if (managerRuns(display)) {
                _display = display;
                return true;
            }
            usleep(10000);
        }
        return false;
    }

    pid_t _pid = 0;
    pid_t _manager = 0;
    static inline std::string _display;
};

::testing::Environment* const g_xServer = ::testing::AddGlobalTestEnvironment(new XServer);

engine::Rect fullWindow(engine::GlWindow& window) {
    return engine::Rect(engine::Vec2(0, 0), window.getDrawableSize());
}

bool sameRect(const engine::Rect& a, const engine::Rect& b) {
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(XServer::display().empty()) << "Xvfb and its window manager did not start";
        setenv("DISPLAY", XServer::display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        engine::Log::setQuiet(true);
        ShellOptions options;
        options.fast = true;
        options.mute = true;
        options.fullscreen = startFullscreen;
        options.frameWidth = frameWidth;
        options.frameHeight = frameHeight;
        options.dataDir = std::string(TEST_BINARY_DIR) + "/window-test-data";
        shell = std::make_unique<Shell>(options);
        ASSERT_EQ(shell->start(app), Shell::kExitOk);
        window = shell->getWindow();
    }
    void TearDown() override {
        shell.reset();
        engine::Log::setQuiet(false);
    }

    /// Runs frames until the window's drawable is `width` x `height`; false if it never is.
    bool settleAt(int width, int height) {
        for (int i = 0; i < MAX_FRAMES_TO_SETTLE; ++i) {
            const engine::Size size = window->getDrawableSize();
            if (size.width == width && size.height == height) {
                shell->step();  // one frame drawn at that size
                return true;
            }
            shell->step();
            SDL_Delay(1);
        }
        return false;
    }

    /// The frame area the renderer drew into, with its bars black and its middle not.
    void expectFrameDrawnIn(const engine::Rect& area) {
        engine::Renderer* renderer = engine::Renderer::getInstance();
        EXPECT_TRUE(sameRect(renderer->getWindowFrameArea(), area))
            << renderer->getWindowFrameArea().origin.x << " "
            << renderer->getWindowFrameArea().size.width;
        renderer->drawScene(engine::Director::getInstance()->getRunningScene());
        const engine::Rect whole = fullWindow(*window);
        const engine::Image pixels =
            renderer->readPixels(0, int(whole.size.width), int(whole.size.height));
        ASSERT_FALSE(pixels.isEmpty());
        const auto at = [&pixels](float x, float y) {
            const size_t i = (size_t(y) * size_t(pixels.getWidth()) + size_t(x)) * 4;
            const auto& p = pixels.getPixels();
            return int(p[i]) + int(p[i + 1]) + int(p[i + 2]);
        };
        const float midY = whole.size.height / 2;
        EXPECT_GT(at(area.getMidX(), midY), 0) << "the frame shows the game";
        if (area.origin.x > 0) {
            EXPECT_EQ(at(area.origin.x / 2, midY), 0) << "left bar";
            EXPECT_EQ(at(whole.size.width - area.origin.x / 2, midY), 0) << "right bar";
        }
    }

    bool startFullscreen = false;
    int frameWidth = 640;
    int frameHeight = 960;
    GameApp app;
    std::unique_ptr<Shell> shell;
    engine::GlWindow* window = nullptr;
};

/// The window as the X server and its window manager see it.
::Window xWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) ? info.info.x11.window : 0;
}

SDL_Event keyDown(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

TEST_F(WindowTest, ResizedWindowKeepsTheFrameWholeWithBars) {
    ASSERT_TRUE(settleAt(640, 960));
    expectFrameDrawnIn({0, 0, 640, 960});

    SDL_SetWindowSize(window->getSdlWindow(), 1280, 960);
    ASSERT_TRUE(settleAt(1280, 960));
    expectFrameDrawnIn({320, 0, 640, 960});

    SDL_SetWindowSize(window->getSdlWindow(), 400, 900);
    ASSERT_TRUE(settleAt(400, 900));
    expectFrameDrawnIn({0, 150, 400, 600});
}

TEST_F(WindowTest, F11TogglesFullscreenAndBack) {
    ASSERT_TRUE(settleAt(640, 960));
    SDL_Event f11 = keyDown(SDLK_F11);
    SDL_PushEvent(&f11);
    ASSERT_TRUE(settleAt(SCREEN_WIDTH, SCREEN_HEIGHT));
    EXPECT_TRUE(window->isFullscreen());
    expectFrameDrawnIn({400, 0, 800, 1200});

    SDL_PushEvent(&f11);
    ASSERT_TRUE(settleAt(640, 960));
    EXPECT_FALSE(window->isFullscreen());
    expectFrameDrawnIn({0, 0, 640, 960});
}

TEST_F(WindowTest, TheWindowHasAMinimumSizeAndAnIcon) {
    ASSERT_TRUE(settleAt(640, 960));
    Display* x = XOpenDisplay(XServer::display().c_str());
    ASSERT_NE(x, nullptr);
    const ::Window xWindow = xWindowOf(window->getSdlWindow());
    // What the window manager keeps a dragged window to.
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(x, xWindow, &hints, &supplied));
    EXPECT_TRUE(hints.flags & PMinSize);
    EXPECT_EQ(hints.min_width, 160);
    EXPECT_EQ(hints.min_height, 240);
    // The icon a task bar shows: 64 x 64 pixels after its width and height.
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* icon = nullptr;
    ASSERT_EQ(XGetWindowProperty(x, xWindow, XInternAtom(x, "_NET_WM_ICON", False), 0, 2, False,
                                 XA_CARDINAL, &type, &format, &items, &after, &icon),
              Success);
    ASSERT_EQ(items, 2u) << "no window icon";
    EXPECT_EQ(reinterpret_cast<unsigned long*>(icon)[0], 64u);
    EXPECT_EQ(reinterpret_cast<unsigned long*>(icon)[1], 64u);
    XFree(icon);
    XCloseDisplay(x);

    SDL_SetWindowSize(window->getSdlWindow(), 50, 50);
    ASSERT_TRUE(settleAt(160, 240));
}

class FullscreenStartTest : public WindowTest {
protected:
    void SetUp() override {
        startFullscreen = true;
        WindowTest::SetUp();
    }
};

TEST_F(FullscreenStartTest, FullscreenOptionStartsFullscreen) {
    ASSERT_TRUE(settleAt(SCREEN_WIDTH, SCREEN_HEIGHT));
    EXPECT_TRUE(window->isFullscreen());
    expectFrameDrawnIn({400, 0, 800, 1200});
}

/// A frame taller than the screen (a phone's 1080 x 1920 on the 1600 x 1200 one).
class TallFullscreenStartTest : public WindowTest {
protected:
    void SetUp() override {
        startFullscreen = true;
        frameWidth = 1080;
        frameHeight = 1920;
        WindowTest::SetUp();
    }
};

TEST_F(TallFullscreenStartTest, F11ComesBackToAWindowThatFitsTheScreen) {
    ASSERT_TRUE(settleAt(SCREEN_WIDTH, SCREEN_HEIGHT));
    SDL_Event f11 = keyDown(SDLK_F11);
    SDL_PushEvent(&f11);
    // 90 % of the screen's height at most, the frame's proportions kept.
    ASSERT_TRUE(settleAt(607, 1080))
        << window->getDrawableSize().width << " x " << window->getDrawableSize().height;
    EXPECT_FALSE(window->isFullscreen());
    int left = 0, top = 0;
    SDL_GetWindowPosition(window->getSdlWindow(), &left, &top);
    EXPECT_GE(top, 0) << "its title bar is on the screen";
    EXPECT_LE(top + 1080, SCREEN_HEIGHT);
    EXPECT_GE(left, 0);
}

}  // namespace
