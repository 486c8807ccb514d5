// Every screen of the game at its busiest, with atlases on and off, on a 640 x 960 and a
// 1080 x 1920 frame: `yolkfield_screen_bench [ROUNDS]` plays the demo round in-process (the
// 640 x 960 one of shell/demo.script, and its copy for the taller frame, tall.script here),
// with and without atlases in turn ROUNDS times (default 3; medians are reported), and
// measures the frames that follow each of its shots
// (only the script's own waits, so the round keeps its timing). For each screen the shot
// with the most quads is reported: draw calls and quads a frame, the engine's own time a
// frame (update, visit and batching, the GL calls excluded), the finished frame time (drawn
// and read back) and the processor time of the frame over all threads (the rasteriser's too);
// the round is also played with every sprite filling its whole rectangle instead of its outline.

#include <GLES2/gl2.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/base/ClassName.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "shell/InputScript.h"
#include "shell/Shell.h"

namespace {

constexpr int kFramesPerShot = 20;

struct Frame {
    int width, height;
    const char* script;  // the round, with touches where this frame shows the screens
};
const Frame kFrames[] = {{640, 960, YOLKFIELD_BENCH_SCRIPT},
                         {1080, 1920, YOLKFIELD_BENCH_TALL_SCRIPT}};

/// What the frames after one shot measured.
struct Measure {
    std::string screen, shot;
    unsigned drawCalls = 0, quads = 0;
    double engineMs = 0, frameMs = 0, cpuMs = 0;
    int frames = 0;
};

std::string runningScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return "none";
    return scene->getChildren().empty() ? engine::ClassName::of(*scene)
                                        : engine::ClassName::of(*scene->getChildren().front());
}

using Seconds = std::chrono::duration<double>;

double processCpuMs() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

/// Plays the script on one frame size; the busiest measure of each screen, by screen name.
std::map<std::string, Measure> playRound(const InputScript& script, const Frame& frame,
                                         bool atlases) {
    ShellOptions options;
    options.headless = options.fast = options.mute = true;
    options.frameWidth = frame.width;
    options.frameHeight = frame.height;
    options.noAtlas = !atlases;
    options.seed = 1;
    options.assetsDir = YOLKFIELD_BENCH_RESOURCES;
    char data[] = "/tmp/yolkfield-screens-XXXXXX";
    options.dataDir = mkdtemp(data);
    std::map<std::string, Measure> busiest;
    GameApp app;
    Shell shell(options);
    if (shell.start(app) != Shell::kExitOk) return busiest;
    FrameRunner* runner = shell.getRunner();
    runner->setFrameHook(nullptr);  // frames are finished below, one pixel read back
    // Headless the shell draws only the frames it shoots; here every frame is drawn.
    engine::Renderer::getInstance()->setFramesUnseen(false);
    engine::Renderer* renderer = engine::Renderer::getInstance();

    Measure current;
    int toMeasure = 0;
    // One measured frame: `frame` runs it, then one pixel is read back so it is finished.
    auto measure = [&](const std::function<void()>& frame) {
        const double cpuStart = processCpuMs();
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto drawn = std::chrono::steady_clock::now();
        uint8_t pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        const auto finished = std::chrono::steady_clock::now();
        const engine::RenderStats& stats = renderer->getLastFrameStats();
        current.drawCalls = std::max(current.drawCalls, stats.drawCalls);
        current.quads = std::max(current.quads, stats.quads);
        current.engineMs += (Seconds(drawn - start).count() - stats.driverSec) * 1000;
        current.frameMs += Seconds(finished - start).count() * 1000;
        current.cpuMs += processCpuMs() - cpuStart;
        ++current.frames;
    };
    auto finishMeasure = [&] {
        if (current.frames == 0) return;
        current.engineMs /= current.frames;
        current.frameMs /= current.frames;
        current.cpuMs /= current.frames;
        Measure& best = busiest[current.screen];
        if (current.quads >= best.quads) best = current;
        current = Measure();
    };
    const std::vector<InputEvent>& events = script.events();
    for (size_t e = 0; e < events.size(); ++e) {
        const InputEvent& event = events[e];
        if (runner->isFinished()) break;
        if (event.kind == InputEvent::Kind::Shot) {
            finishMeasure();
            current.shot = event.file;
            current.screen = runningScreen();
            toMeasure = kFramesPerShot;
            const bool waitFollows =
                e + 1 < events.size() && events[e + 1].kind == InputEvent::Kind::Wait;
            if (waitFollows) continue;
            // Input comes next: the shot's state is drawn again instead (visit, batching and
            // drawing; no update), so the round keeps its timing.
            current.shot += " (redrawn)";
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            for (; toMeasure > 0; --toMeasure) measure([&] { renderer->drawScene(scene); });
            finishMeasure();
            continue;
        }
        if (event.kind != InputEvent::Kind::Wait || toMeasure == 0) {
            if (event.kind != InputEvent::Kind::Wait) {
                finishMeasure();
                toMeasure = 0;
            }
            runner->play(event);
            continue;
        }
        InputEvent one = event;
        for (int f = 0; f < event.frames; ++f) {
            one.frames = 1;
            if (toMeasure == 0) {
                one.frames = event.frames - f;
                runner->play(one);
                break;
            }
            measure([&] { runner->play(one); });
            --toMeasure;
        }
    }
    finishMeasure();
    shell.finish();
    return busiest;
}

}  // namespace

/// The median of each timing over the rounds; counts are the same in every round.
Measure medianOf(std::vector<Measure> rounds) {
    Measure m = rounds.front();
    auto median = [&](double Measure::*field) {
        std::sort(rounds.begin(), rounds.end(),
                  [&](const Measure& a, const Measure& b) { return a.*field < b.*field; });
        return rounds[rounds.size() / 2].*field;
    };
    m.engineMs = median(&Measure::engineMs);
    m.frameMs = median(&Measure::frameMs);
    m.cpuMs = median(&Measure::cpuMs);
    return m;
}

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    engine::Log::setQuiet(true);
    for (const Frame& frame : kFrames) {
        InputScript::Error error;
        const std::optional<InputScript> script = InputScript::load(frame.script, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.text().c_str());
            return 2;
        }
        // As the game draws, without atlases, and with atlases but whole rectangles for every
        // sprite instead of outlines.
        std::map<std::string, std::vector<Measure>> on, off, rects;
        engine::Renderer* renderer = engine::Renderer::getInstance();
        for (int round = 0; round < rounds; ++round) {
            for (const auto& [screen, m] : playRound(*script, frame, true)) on[screen].push_back(m);
            for (const auto& [screen, m] : playRound(*script, frame, false))
                off[screen].push_back(m);
            renderer->setOutlineMinSavedArea(std::numeric_limits<float>::infinity());
            for (const auto& [screen, m] : playRound(*script, frame, true))
                rects[screen].push_back(m);
            renderer->setOutlineMinSavedArea(engine::Renderer::kDefaultOutlineMinSavedArea);
        }
        std::printf(
            "\n%d x %d, medians of %d rounds (on: atlases; off: none; rects: atlases, "
            "no outlines)\n%-20s %13s %6s %17s %25s %25s  %s\n",
            frame.width, frame.height, rounds, "screen", "draws on/off", "quads",
            "engine ms on/off", "frame ms on/off/rects", "cpu ms on/off/rects", "busiest shot");
        for (const auto& [screen, measures] : on) {
            if (off[screen].empty() || rects[screen].empty()) continue;
            const Measure a = medianOf(measures), b = medianOf(off[screen]),
                          r = medianOf(rects[screen]);
            std::printf(
                "%-20s %6u / %-4u %6u %7.3f / %-7.3f %7.2f / %-7.2f / %-7.2f %7.2f / %-7.2f / "
                "%-7.2f "
                " %s\n",
                screen.c_str(), a.drawCalls, b.drawCalls, a.quads, a.engineMs, b.engineMs,
                a.frameMs, b.frameMs, r.frameMs, a.cpuMs, b.cpuMs, r.cpuMs, a.shot.c_str());
        }
    }
    return 0;
}
