// Sprite throughput of the engine against SDL's own 2D renderer on the same scenes, measured
// side by side in one run: `yolkfield_sprite_compare [rounds]`. Each round draws every scene
// a number of finished frames with each renderer in turn, so a busy machine slows all alike;
// the figures are medians over the rounds.

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "bench/compare/EngineSpriteScene.h"
#include "bench/compare/SdlSpriteScene.h"
#include "engine/base/Log.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace {

struct SceneCase {
    int count;
    bool grouped;
    int frames;  // per round and renderer
};

const SceneCase kScenes[] = {
    {1000, true, 60},
    {1000, false, 60},
    {10000, true, 12},
    {10000, false, 12},
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// Milliseconds of one frame: on the clock, and of processor time summed over the process's
/// threads (the rasteriser's too), which a busy machine disturbs much less.
struct FrameCost {
    double wallMs, cpuMs;
};

double processCpuMs() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

template <class Draw>
FrameCost costPerFrame(int frames, Draw draw) {
    const double cpuStart = processCpuMs();
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) draw();
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return {wall / frames, (processCpuMs() - cpuStart) / frames};
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Made first so they outlive everything at exit.
    engine::TextureCache::getInstance();
    engine::Director::getInstance();
    engine::GlWindowOptions options;
    options.headless = true;
    std::unique_ptr<engine::GlWindow> window = engine::GlWindow::create(options);
    if (!window) return 1;
    EngineSpriteScene engineScene;
    SdlSpriteScene sdlScene;
    if (!sdlScene.isReady()) return 1;
    std::printf("SDL renderer: %s; %d rounds; ms per finished frame (medians)\n",
                sdlScene.getDriverName(), rounds);
    std::printf("%-18s | %8s %8s %6s | %8s %8s %6s | %8s %6s | %8s %6s | %5s %5s | %6s\n", "scene",
                "SDL ms", "engine", "ratio", "SDL cpu", "engine", "ratio", "no atlas", "ratio",
                "rects", "ratio", "draws", "*", "CPU ms");
    for (const SceneCase& scene : kScenes) {
        std::vector<double> sdl, atlas, loose, rects, sdlCpu, atlasCpu, cpu;
        unsigned draws = 0, looseDraws = 0;
        for (int round = 0; round < rounds; ++round) {
            const FrameCost s =
                costPerFrame(scene.frames, [&] { sdlScene.drawFrame(scene.count, scene.grouped); });
            sdl.push_back(s.wallMs);
            sdlCpu.push_back(s.cpuMs);
            // The engine as it draws (atlases, outlines), without atlases, and filling whole
            // rectangles instead of outlines.
            for (const auto& [atlases, outlines] :
                 {std::pair(true, true), std::pair(false, true), std::pair(true, false)}) {
                window->makeCurrent();
                engine::Renderer::getInstance()->setOutlineMinSavedArea(
                    outlines ? engine::Renderer::kDefaultOutlineMinSavedArea
                             : std::numeric_limits<float>::infinity());
                engineScene.build(scene.count, scene.grouped, atlases);
                double engineSec = 0;
                const FrameCost e = costPerFrame(scene.frames, [&] {
                    const double frame = engineScene.drawFrame();
                    engineSec += frame - engineScene.getLastStats().driverSec;
                });
                if (!outlines) {
                    rects.push_back(e.wallMs);
                    continue;
                }
                (atlases ? atlas : loose).push_back(e.wallMs);
                (atlases ? draws : looseDraws) = engineScene.getLastStats().drawCalls;
                if (!atlases) continue;
                atlasCpu.push_back(e.cpuMs);
                cpu.push_back(engineSec * 1000 / scene.frames);
            }
        }
        char name[64];
        std::snprintf(name, sizeof name, "%d %s", scene.count,
                      scene.grouped ? "grouped" : "alternating");
        const double s = median(sdl), a = median(atlas), l = median(loose), r = median(rects);
        const double sc = median(sdlCpu), ac = median(atlasCpu);
        std::printf(
            "%-18s | %8.2f %8.2f %5.2fx | %8.2f %8.2f %5.2fx | %8.2f %5.2fx | %8.2f %5.2fx | %5u "
            "%5u | "
            "%6.3f\n",
            name, s, a, s / a, sc, ac, sc / ac, l, s / l, r, s / r, draws, looseDraws, median(cpu));
    }
    std::printf(
        "ms: on the clock; cpu: processor time of all threads (the rasteriser's too); ratio: "
        "SDL's over the engine's. no atlas: the pictures' own files; rects: each sprite's whole "
        "rectangle filled instead of its outline. draws: the engine's draw calls a frame with "
        "atlases (*: without); SDL makes one a sprite. CPU ms: the engine's own time a frame "
        "(update, visit, "
        "batching; GL calls excluded)\n");
    return 0;
}
