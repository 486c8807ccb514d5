// The browser entry: the shell's frames on the page's canvas, one per animation frame.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>

#include "app/GameApp.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Files.h"
#include "shell/Shell.h"
#include "shell/ShellOptions.h"

namespace {

/// With --fast, frames run back to back for this long in each animation frame.
constexpr double FAST_FRAMES_MS = 12;
constexpr const char* CANVAS = "#canvas";

struct WebRun {
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<Shell> shell;
    bool fast = false;
};
WebRun run;

void runAnimationFrame() {
    const double start = emscripten_get_now();
    bool going = true;
    do {
        going = run.shell->step();
    } while (going && run.fast && emscripten_get_now() - start < FAST_FRAMES_MS);
    EM_ASM(Module.framesRun($0), double(run.shell->getRunner()->getFrame()));
    if (going) return;
    run.shell->finish();
    emscripten_cancel_main_loop();
    EM_ASM(Module.gameEnded());
}

EM_BOOL onContextLost(int, const void*, void*) {
    // No frames while there is nothing to draw into; true keeps the context restorable.
    engine::Log::print("the WebGL context is lost");
    emscripten_pause_main_loop();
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
    // Every GL object went with the old context; all of them are made again on use.
    engine::Renderer::getInstance()->releaseGlResources();
    emscripten_resume_main_loop();
    EM_ASM(Module.contextChanged(true));
    return EM_TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<ShellOptions> options =
        ShellOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "yolkfield: %s\n", error.c_str());
        return Shell::EXIT_USAGE;
    }
    // The page paces the frames, and its canvas is the window: the shell neither waits
    // (that would hold up the browser) nor opens an offscreen context.
    run.fast = options->fast || options->headless;
    options->fast = true;
    options->headless = false;
    run.app = std::make_unique<GameApp>();
    run.shell = std::make_unique<Shell>(*options);
    // The data folder lives in memory: each file written is saved into the browser's store.
    engine::Files::getInstance()->setWriteListener(
        [](const std::string&) { EM_ASM(Module.saveData()); });
    if (const int status = run.shell->start(*run.app); status != Shell::EXIT_OK) return status;
    emscripten_set_webglcontextlost_callback(CANVAS, nullptr, false, onContextLost);
    emscripten_set_webglcontextrestored_callback(CANVAS, nullptr, false, onContextRestored);
    EM_ASM(Module.gameStarted());
    emscripten_set_main_loop(runAnimationFrame, 0, false);
    return Shell::EXIT_OK;
}
