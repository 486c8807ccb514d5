// The browser entry: the shell's frames on the page's canvas, one per animation frame.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/GameApp.h"
#include "engine/base/Log.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/storage/Files.h"
#include "shell/Shell.h"
#include "shell/ShellOptions.h"

namespace {

/// With --fast, frames run back to back for this long in each animation frame.
constexpr double kFastFramesMs = 12;
constexpr const char* kCanvas = "#canvas";

struct WebRun {
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<Shell> shell;
    bool fast = false;
    bool scripted = false;
};
WebRun run;

/// The page sizes the canvas in device pixels (it fills the page at one pixel ratio, and
/// again after a turn of the phone or a zoom); the window takes that size, and the shell fits
/// the game's frame into it.
void followCanvas() {
    int canvasWidth = 0, canvasHeight = 0, windowWidth = 0, windowHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &canvasWidth, &canvasHeight);
    SDL_Window* window = run.shell->getWindow()->getSdlWindow();
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    if (canvasWidth > 0 && canvasHeight > 0 &&
        (canvasWidth != windowWidth || canvasHeight != windowHeight))
        SDL_SetWindowSize(window, canvasWidth, canvasHeight);
}

void runAnimationFrame() {
    const double start = emscripten_get_now();
    followCanvas();
    bool going = true;
    do {
        going = run.shell->step();
    } while (going && run.fast && emscripten_get_now() - start < kFastFramesMs);
    EM_ASM(Module.framesRun($0, $1), double(run.shell->getRunner()->getFrame()),
           engine::Director::getInstance()->getTotalTime());
    if (going) return;
    run.shell->finish();
    emscripten_cancel_main_loop();
    EM_ASM(Module.gameEnded());
}

EM_BOOL onContextLost(int, const void*, void*) {
    // No frames while there is nothing to draw into; true keeps the context restorable. The
    // GL objects go now: deleting them in the restored context would be deleting strangers.
    engine::Log::print("the WebGL context is lost");
    emscripten_pause_main_loop();
    engine::Renderer::getInstance()->releaseGlResources();
    EM_ASM(Module.contextChanged(false));
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void*) {
    engine::Log::print("the WebGL context is back");
    // A restored context has none of the extensions that were enabled in the lost one.
    EM_ASM({
        GL.currentContext.initExtensionsDone = false;
        GL.initExtensions(GL.currentContext);
    });
    emscripten_resume_main_loop();
    EM_ASM(Module.contextChanged(true));
    return EM_TRUE;
}

/// A hidden tab, a locked phone or another app in front: the game goes to the background at
/// once (the page runs no frames while hidden, so it cannot wait for the next one). A script
/// plays on as written, frame by frame.
EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    FrameRunner* runner = run.shell->getRunner();
    if (run.scripted || !runner || runner->isFinished()) return EM_FALSE;
    InputEvent change;
    change.kind = event->hidden ? InputEvent::Kind::Background : InputEvent::Kind::Foreground;
    runner->deliver(change);
    EM_ASM(Module.backgroundChanged($0), runner->isInBackground());
    return EM_FALSE;
}

/// SDL's own copies of the visibility changes reach the queue only with the next frame, after
/// the page has told the game already: they are dropped.
int dropVisibilityEvents(void*, SDL_Event* event) {
    return !(event->type == SDL_WINDOWEVENT && (event->window.event == SDL_WINDOWEVENT_HIDDEN ||
                                                event->window.event == SDL_WINDOWEVENT_SHOWN));
}

/// The command line, with the frame the page chose when none is given (read now, not when
/// the page opened: the page may change its size before the game starts).
std::vector<std::string> gameArguments(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--frame") != args.end()) return args;
    const int width = EM_ASM_INT(return Module.pageFrame()[0]);
    const int height = EM_ASM_INT(return Module.pageFrame()[1]);
    args.push_back("--frame");
    args.push_back(std::to_string(width) + "x" + std::to_string(height));
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<ShellOptions> options = ShellOptions::parse(gameArguments(argc, argv), error);
    if (!options) {
        std::fprintf(stderr, "yolkfield: %s\n", error.c_str());
        return Shell::kExitUsage;
    }
    // The console shows warnings, as the desktop's terminal does; the trace keeps every line.
    engine::Log::setTerminal(options->verbose ? engine::Log::Terminal::EVERY_LINE
                                              : engine::Log::Terminal::WARNINGS_ONLY);
    // The page paces the frames, and its canvas is the window: no offscreen context.
    run.fast = options->fast;
    run.scripted = !options->scriptPath.empty();
    options->headless = false;
    run.app = std::make_unique<GameApp>();
    run.shell = std::make_unique<Shell>(*options);
    // The data folder lives in memory: each file written is saved into the browser's store.
    engine::Files::getInstance()->setWriteListener(
        [](const std::string& path) { EM_ASM(Module.saveData(UTF8ToString($0)), path.c_str()); });
    if (const int status = run.shell->start(*run.app); status != Shell::kExitOk) return status;
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, false, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, false, onContextRestored);
    emscripten_set_visibilitychange_callback(nullptr, false, onVisibilityChange);
    SDL_SetEventFilter(dropVisibilityEvents, nullptr);
    EM_ASM(Module.gameStarted($0, $1), options->frameWidth, options->frameHeight);
    emscripten_set_main_loop(runAnimationFrame, 0, false);
    return Shell::kExitOk;
}
