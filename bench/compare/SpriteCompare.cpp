// Sprite throughput of the engine against SDL's own 2D renderer on the same scenes, measured
// side by side in one run: `yolkfield_sprite_compare [rounds]`. Each round draws every scene
// a number of finished frames with each renderer in turn, so a busy machine slows all alike;
// the figures are medians over the rounds.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/compare/EngineSpriteScene.h"
#include "bench/compare/SdlSpriteScene.h"
#include "engine/base/Log.h"
#include "engine/platform/GlWindow.h"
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

template <class Draw>
double millisecondsPerFrame(int frames, Draw draw) {
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) draw();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
               .count() /
           frames;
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
    std::printf("%-22s %9s %9s %7s %9s %7s %7s %7s %9s\n", "scene", "SDL", "engine", "ratio",
                "no atlas", "ratio", "draws", "draws*", "CPU ms");
    for (const SceneCase& scene : kScenes) {
        std::vector<double> sdl, atlas, loose, cpu;
        unsigned draws = 0, looseDraws = 0;
        for (int round = 0; round < rounds; ++round) {
            sdl.push_back(millisecondsPerFrame(
                scene.frames, [&] { sdlScene.drawFrame(scene.count, scene.grouped); }));
            for (bool atlases : {true, false}) {
                window->makeCurrent();
                engineScene.build(scene.count, scene.grouped, atlases);
                double cpuSum = 0;
                const double ms = millisecondsPerFrame(scene.frames, [&] {
                    const double frame = engineScene.drawFrame();
                    cpuSum += frame - engineScene.getLastStats().driverSec;
                });
                (atlases ? atlas : loose).push_back(ms);
                (atlases ? draws : looseDraws) = engineScene.getLastStats().drawCalls;
                if (atlases) cpu.push_back(cpuSum * 1000 / scene.frames);
            }
        }
        char name[64];
        std::snprintf(name, sizeof name, "%d %s", scene.count,
                      scene.grouped ? "grouped" : "alternating");
        const double s = median(sdl), a = median(atlas), l = median(loose);
        std::printf("%-22s %9.2f %9.2f %6.2fx %9.2f %6.2fx %7u %7u %9.3f\n", name, s, a, s / a, l,
                    s / l, draws, looseDraws, median(cpu));
    }
    std::printf(
        "draws: engine draw calls a frame with atlases (draws*: without); SDL makes one "
        "a sprite. CPU: the engine's own time a frame (update, visit, batching; GL calls "
        "excluded)\n");
    return 0;
}
