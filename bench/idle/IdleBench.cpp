// What a screen costs while it waits: `yolkfield_idle_bench [ROUNDS] [SECONDS]` plays the demo
// round in-process (shell/demo.script, 640 x 960, its frames unseen) up to a shot, then runs
// real-time frames at 60 a second for SECONDS (default 3) on the window's GL context, and
// measures the processor time a second over all threads (the rasteriser's too): the game's
// frames as it draws them (a frame like the one on screen is not drawn again), the same
// frames each drawn whatever they show (as before), and the floor, frames that only clear the
// window (for real: flushed) and swap, reading the window's events as the game does. The three
// alternate ROUNDS times (default 5) and medians are reported, with the ratios to the floor of the
// same run. The screens: home once it has settled, the meal eaten to the end, and step one waiting
// for an egg, where only the pointing hand moves.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "engine/base/Log.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Renderer.h"
#include "shell/InputScript.h"
#include "shell/Shell.h"

namespace {

struct Screen {
    const char* name;
    const char* shot;  // the demo's shot the frames are measured after
};
const Screen kScreens[] = {{"home, settled", "home-3-ready.png"},
                           {"step one, the hand's loop", "step1-02-eggs-and-hand.png"},
                           {"the meal eaten", "eat-03-finished.png"}};

constexpr double kFrameSeconds = 1.0 / 60;

double processCpuMs() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

/// Processor milliseconds a second of `frame` run 60 times a second for `seconds`.
double cpuMsPerSecond(double seconds, const std::function<void()>& frame) {
    using Clock = std::chrono::steady_clock;
    const int frames = int(seconds / kFrameSeconds);
    const double cpuStart = processCpuMs();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        frame();
        std::this_thread::sleep_until(start +
                                      std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>((i + 1) * kFrameSeconds)));
    }
    return (processCpuMs() - cpuStart) / seconds;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// Plays the demo round up to `shot` (not taking it), its frames built but not drawn.
bool playUpTo(Shell& shell, const InputScript& script, const std::string& shot) {
    FrameRunner* runner = shell.getRunner();
    engine::Renderer::getInstance()->setFramesUnseen(true);
    for (const InputEvent& event : script.events()) {
        if (runner->isFinished()) return false;
        if (event.kind == InputEvent::Kind::Shot) {
            if (event.file == shot) return true;
            continue;
        }
        runner->play(event);
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const double seconds = argc > 2 ? std::max(0.5, std::atof(argv[2])) : 3;
    engine::Log::setQuiet(true);
    InputScript::Error error;
    const std::optional<InputScript> script = InputScript::load(YOLKFIELD_BENCH_SCRIPT, error);
    if (!script) {
        std::fprintf(stderr, "%s\n", error.text().c_str());
        return 2;
    }
    std::printf("processor ms a second at 60 frames a second, medians of %d rounds of %.1f s\n",
                rounds, seconds);
    std::printf("%-28s %8s %8s %8s %9s %9s %7s\n", "screen", "floor", "before", "now", "before/fl",
                "now/floor", "drawn");
    engine::Renderer* renderer = engine::Renderer::getInstance();
    for (const Screen& screen : kScreens) {
        ShellOptions options;
        options.fast = options.mute = true;  // the frames are paced here
        options.seed = 1;
        options.assetsDir = YOLKFIELD_BENCH_RESOURCES;
        char data[] = "/tmp/yolkfield-idle-XXXXXX";
        options.dataDir = mkdtemp(data);
        GameApp app;
        Shell shell(options);
        if (shell.start(app) != Shell::kExitOk || !playUpTo(shell, *script, screen.shot)) {
            std::fprintf(stderr, "cannot reach %s\n", screen.shot);
            return 1;
        }
        renderer->setFramesUnseen(false);
        engine::GlWindow* window = shell.getWindow();
        unsigned long long frames = 0;
        auto gameFrame = [&] {
            shell.step();  // the shell's own frame: input read, drawn or not, swapped or not
            ++frames;
        };
        unsigned long long drawnBefore = 0;
        std::vector<double> floor, before, now;
        for (int round = 0; round < rounds; ++round) {
            floor.push_back(cpuMsPerSecond(seconds, [&] {
                for (SDL_Event event; SDL_PollEvent(&event);) {
                }
                glClearColor(0, 0, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT);
                glFlush();  // else this driver never clears a window that is not shown
                window->swap();
            }));
            renderer->setSkipsUnchangedFrames(false);
            before.push_back(cpuMsPerSecond(seconds, gameFrame));
            renderer->setSkipsUnchangedFrames(true);
            renderer->forgetWindowPicture();
            frames = 0;
            drawnBefore = renderer->getWindowFramesDrawn();
            now.push_back(cpuMsPerSecond(seconds, gameFrame));
        }
        const double f = median(floor), b = median(before), n = median(now);
        char drawnShare[32];
        std::snprintf(drawnShare, sizeof drawnShare, "%llu/%llu",
                      renderer->getWindowFramesDrawn() - drawnBefore, frames);
        std::printf("%-28s %8.1f %8.1f %8.1f %8.1fx %8.2fx %7s\n", screen.name, f, b, n, b / f,
                    n / f, drawnShare);
        shell.finish();
    }
    return 0;
}
