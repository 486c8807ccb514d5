#include "shell/Shell.h"

// Shell: the desktop and headless run of the game.
// [SECTION] main: command line to exit status
// [SECTION] start: outputs, files, seed, window, sound, launch
// [SECTION] frames: script or live input, drawing, pacing, shots, statistics
// [SECTION] finish: trace end, recording end, shutting down

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/LaunchSettings.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "shell/DataFolder.h"
#include "shell/StopSignal.h"

namespace {

/// The window may take this share of the desktop at most (room for its frame and panels).
constexpr float kDesktopShare = 0.9f;
/// With --stats: the trace gets a `stats` event, and the title is updated, this often.
constexpr long long kStatsTraceFrames = 60;
constexpr long long kStatsTitleFrames = 15;
/// Real time that falls this far behind is given up rather than caught up.
constexpr double kMaxLagSeconds = 0.25;

void printError(const std::string& line) {
    std::fprintf(stderr, "yolkfield: %s\n", line.c_str());
}

/// A line for the player on the terminal (where things go, how the run ended).
void printNote(const std::string& line) {
    std::printf("yolkfield: %s\n", line.c_str());
    std::fflush(stdout);
}

/// Where the assets are: Resources next to the binary (a build), else the installed copy (in
/// the place for games' data that the game never writes, away from the per-user data folder,
/// which is share/yolkfield under the user's home).
constexpr const char* kBuiltAssets = "Resources";
constexpr const char* kInstalledAssets = "../share/games/yolkfield";
/// The window's icon, from the folder that holds the asset root: drawn by the build next to
/// its Resources, or installed with the desktop's icons.
constexpr const char* kBuiltIcon = "icon/yolkfield-64.png";
constexpr const char* kInstalledIcon = "../icons/hicolor/64x64/apps/yolkfield.png";
/// A window is kept at least this share of the frame on each side, so the game stays playable.
constexpr int kMinWindowDivisor = 4;

std::string assetDirectory() {
    if (const char* fromTests = std::getenv("YOLKFIELD_RESOURCES"); fromTests && *fromTests)
        return fromTests;
    char* basePath = SDL_GetBasePath();
    const std::string base = basePath ? basePath : "./";
    SDL_free(basePath);
    std::error_code ignored;
    if (!std::filesystem::is_directory(base + kBuiltAssets, ignored) &&
        std::filesystem::is_directory(base + kInstalledAssets, ignored))
        return base + kInstalledAssets;
    return base + kBuiltAssets;
}

void dropAlsaLine(const char*, int, const char*, int, const char*, ...) {}

/// Without a sound card, alsa-lib prints lines of its own before the game says it plays
/// without sound; its error handler is replaced, in the copy of the library SDL will use.
void silenceAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;  // no ALSA, no lines; the library stays loaded for SDL otherwise
    if (void* set = dlsym(alsa, "snd_lib_error_set_handler"))
        reinterpret_cast<int (*)(Handler)>(set)(dropAlsaLine);
}

constexpr const char* kNoDisplay =
    "no display to open the window on (DISPLAY and WAYLAND_DISPLAY name none that answers): "
    "start the game in a desktop session, or play without a window with --headless";

/// SDL_VIDEODRIVER names a driver (the tests' offscreen windows): it is taken as asked.
bool videoDriverAsked() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && *asked;
}

/// On Linux a window needs an X or Wayland display, named in the environment.
bool displayNamed() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
#else
    return true;
#endif
}

/// SDL fell back to a driver that shows nothing, as it does when no display answers.
bool drawsNowhere() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
}

bool isFullscreenKey(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F11;
}

/// Shrinks a window that would not fit on its desktop, keeping the frame's proportions.
void fitToDesktop(SDL_Window* window, int width, int height) {
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &desktop) != 0) return;
    const float scale = std::min({1.0f, kDesktopShare * float(desktop.w) / float(width),
                                  kDesktopShare * float(desktop.h) / float(height)});
    if (scale >= 1) return;
    SDL_SetWindowSize(window, std::max(1, int(float(width) * scale)),
                      std::max(1, int(float(height) * scale)));
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace

// --- main ---------------------------------------------------------------------------------------

int Shell::main(int argc, char** argv, const AppFactory& createApp) {
    std::string error;
    const auto options =
        ShellOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        printError(error);
        return kExitUsage;
    }
    if (options->help || options->version) {
        const char* text = options->help ? ShellOptions::usage() : ShellOptions::versionLine();
        if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return kExitOk;
        printError(std::string("cannot write the ") + (options->help ? "help: " : "version: ") +
                   std::strerror(errno));
        return kExitFailed;
    }
    StopSignal::install();
    engine::Log::setTerminalPrefix("yolkfield: ");
    // The terminal shows warnings and where things go; the trace keeps every line.
    engine::Log::setTerminal(options->verbose ? engine::Log::Terminal::EVERY_LINE
                                              : engine::Log::Terminal::WARNINGS_ONLY);
    const bool opensSound = !options->headless && !options->mute;
    if (opensSound && !options->verbose) silenceAlsa();
    std::unique_ptr<engine::Application> app = createApp();
    Shell shell(*options);
    const int status = shell.start(*app);
    // A start that failed may have been cut short by the signal.
    if (status != kExitOk && StopSignal::received())
        return kExitSignalBase + StopSignal::received();
    if (status != kExitOk) return status;
    shell.printWhereThingsGo();
    shell.run();
    if (options->headless) shell.printSummary();
    if (StopSignal::received()) return kExitSignalBase + StopSignal::received();
    return shell.hasFailed() ? kExitFailed : kExitOk;
}

Shell::Shell(ShellOptions options) : _options(std::move(options)) {}

Shell::~Shell() {
    finish();
}

// --- start --------------------------------------------------------------------------------------

int Shell::start(engine::Application& app) {
    // A bad script stops the run before anything of the game runs.
    if (!_options.scriptPath.empty()) {
        InputScript::Error error;
        _script = InputScript::load(_options.scriptPath, error);
        if (!_script) {
            printError(error.text());
            return kExitUsage;
        }
    }
    engine::Director::getInstance()->reset();  // also puts the trace on the game clock
    if (const int status = chooseFolders(); status != kExitOk) return status;
    if (const int status = openOutputs(); status != kExitOk) return status;
    _started = true;
    if (!setUpFiles()) {
        finish();
        return kExitFailed;
    }
    seedRandom();
    engine::LaunchSettings::setToday(_options.today);
    if (!openWindow(app)) {
        finish();
        return kExitFailed;
    }
    chooseAudio();

    _runner = std::make_unique<FrameRunner>(app);
    _runner->setFrameHook([this] { afterFrame(); });
    _runner->setShotHandler([this](const std::string& file) { saveShot(file); });
    _runner->setContextLossHandler([this] { recreateGlContext(); });
    if (_recorder.isOpen()) _runner->setRecorder(&_recorder);
    // Live play follows real time; a script, --fast and a recording (whose replay counts
    // frames) stay frame-exact.
    if (!_script && !_options.fast && !_recorder.isOpen()) _runner->setClock(&_clock);

    // The launch's flushes (a first launch flushes after each of its values) are written
    // once, when the hook returns; a launch cut short is simply a first launch again.
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->beginBatch();
    const bool launched = app.applicationDidFinishLaunching();
    store->endBatch();
    if (!launched) {
        printError("the application did not launch");
        finish();
        return kExitFailed;
    }
    // The first frame puts the first scene on screen; input and script time start after it,
    // so that a script's first touch finds the scene running.
    engine::Director::getInstance()->mainLoop();
    showFrame();
    return kExitOk;
}

int Shell::chooseFolders() {
    _assetRoot = _options.assetsDir.empty() ? assetDirectory() : _options.assetsDir;
    _dataDir = _options.dataDir.empty() ? DataFolder::locate() : _options.dataDir;
    std::string problem = DataFolder::clashWithAssets(_dataDir, _assetRoot);
    const bool clash = !problem.empty();
    if (!clash) problem = DataFolder::whyUnusable(_dataDir);
    if (problem.empty()) return kExitOk;
    if (!_options.dataDir.empty()) {
        printError("--data " + _options.dataDir + " " + problem);
        return kExitUsage;
    }
    if (clash) {
        printError("the data folder " + _dataDir + " " + problem +
                   ": name another one with --data DIR");
        return kExitFailed;
    }
    // The player's own folder is out of reach: the game plays from a folder of this run's own.
    const std::string lost = _dataDir.empty() ? "no per-user data folder can be made (see HOME "
                                                "and XDG_DATA_HOME)"
                                              : "the data folder " + _dataDir + " " + problem;
    std::error_code error;
    std::string temporary =
        (std::filesystem::temp_directory_path(error) / "yolkfield-XXXXXX").string();
    if (error || !mkdtemp(temporary.data())) {
        printError(lost + ", and no temporary one either: name one with --data DIR");
        return kExitFailed;
    }
    engine::Log::warn("%s: this time the settings go to %s and are not kept", lost.c_str(),
                      temporary.c_str());
    _dataDir = temporary;
    _keepsSettings = false;
    return kExitOk;
}

int Shell::openOutputs() {
    const std::string problem = _options.checkOutputsAgainstData(_dataDir);
    if (!problem.empty()) {
        printError(problem);
        return kExitUsage;
    }
    if (!_options.tracePath.empty() && !_trace.open(_options.tracePath)) {
        printError("cannot write the trace file " + _options.tracePath);
        return kExitUsage;
    }
    if (!_options.recordPath.empty() && !_recorder.open(_options.recordPath)) {
        printError("cannot write the recording " + _options.recordPath);
        return kExitUsage;
    }
    return kExitOk;
}

bool Shell::setUpFiles() {
    engine::Files* files = engine::Files::getInstance();
    files->setAssetRoot(_assetRoot);
    if (!files->hasAssets()) {
        // Nothing could be shown: a black screen for the whole round would say nothing.
        printError("no assets at " + _assetRoot + ": neither a folder nor an asset archive");
        return false;
    }
    engine::TextureCache::getInstance()->setAtlasesEnabled(!_options.noAtlas);
    files->setWritablePath(_dataDir);
    engine::KeyValueStore::getInstance()->open();
    return true;
}

void Shell::seedRandom() {
    const long seed = _options.seed.value_or(static_cast<long>(std::time(nullptr)));
    srand48(seed);
    engine::ParticleSystem::setRandomSeed(static_cast<unsigned>(seed));
    // The game seeds from the same value, so --seed holds through its own start-up.
    engine::LaunchSettings::setRandomSeed(seed);
}

bool Shell::openWindow(engine::Application& app) {
    app.initGLContextAttributes();
    const engine::GLContextAttributes& bits = engine::Application::getGLContextAttributes();
    engine::GlWindowOptions window;
    window.title = app.getViewName();
    window.width = _options.frameWidth;
    window.height = _options.frameHeight;
    window.headless = _options.headless;
    window.resizable = !_options.headless;
    window.fullscreen = _options.fullscreen && !_options.headless;
    window.redBits = bits.redBits;
    window.greenBits = bits.greenBits;
    window.blueBits = bits.blueBits;
    window.alphaBits = bits.alphaBits;
    window.depthBits = bits.depthBits;
    window.stencilBits = bits.stencilBits;
    // Without a display SDL would open a window nobody sees, and the game would play on.
    const bool driverAsked = videoDriverAsked();
    if (!_options.headless && !driverAsked && !displayNamed()) {
        printError(kNoDisplay);
        return false;
    }
    _window = engine::GlWindow::create(window);
    if (!_window) return false;
    if (!_options.headless && !driverAsked && drawsNowhere()) {
        _window.reset();
        printError(kNoDisplay);
        return false;
    }
#ifndef __EMSCRIPTEN__  // a page places and scales its canvas itself
    if (!_options.headless) {
        SDL_Window* sdlWindow = _window->getSdlWindow();
        SDL_SetWindowMinimumSize(sdlWindow, std::max(1, window.width / kMinWindowDivisor),
                                 std::max(1, window.height / kMinWindowDivisor));
        if (!_options.fullscreen) fitToDesktop(sdlWindow, window.width, window.height);
        _windowedWidth = window.width;
        _windowedHeight = window.height;
        showWindowIcon();
    }
#endif

    // The game sees the frame size, whatever size the window ends up with.
    const engine::Size frame(float(_options.frameWidth), float(_options.frameHeight));
    engine::Director::getInstance()->setFrameSize(frame);
    _windowInput.setFrameSize(frame);
    followWindowSize();
    engine::Renderer* renderer = engine::Renderer::getInstance();
    // Headless frames are built but not rasterised: nobody sees them, and a shot draws its
    // frame again (rasterising every frame of a long scripted round costs minutes).
    renderer->setFramesUnseen(_options.headless);
    // A window keeps showing the frame last swapped in: a frame like it is not drawn again.
    renderer->setSkipsUnchangedFrames(!_options.headless);
    renderer->install();
    return true;
}

void Shell::showWindowIcon() {
    std::error_code ignored;
    std::filesystem::path root = std::filesystem::absolute(_assetRoot, ignored).lexically_normal();
    if (root.filename().empty()) root = root.parent_path();  // written with a final '/'
    const std::filesystem::path holder = root.parent_path();
    for (const char* place : {kBuiltIcon, kInstalledIcon}) {
        SDL_Surface* icon = IMG_Load((holder / place).c_str());
        if (!icon) continue;
        SDL_SetWindowIcon(_window->getSdlWindow(), icon);
        SDL_FreeSurface(icon);
        return;
    }
    engine::Log::print("no window icon beside the assets");
}

void Shell::toggleFullscreen() {
    SDL_Window* window = _window->getSdlWindow();
    if (!_window->isFullscreen()) {
        SDL_GetWindowSize(window, &_windowedWidth, &_windowedHeight);
        _window->setFullscreen(true);
        return;
    }
    _window->setFullscreen(false);
    // The window manager brings back the size from before, the frame's own after a start in
    // fullscreen, which may not fit the screen (its title bar off the top).
    fitToDesktop(window, _windowedWidth, _windowedHeight);
}

bool Shell::recreateGlContext() {
    if (!_window || !_window->recreateContext()) return false;
    engine::Renderer::getInstance()->setWindowPixelSize(_window->getDrawableSize());
    return true;
}

void Shell::chooseAudio() {
    engine::AudioPlayer* audio = engine::AudioPlayer::getInstance();
    if (_options.mute || _options.headless)
        audio->useBackend(nullptr);
    else
        audio->useBackend(engine::MixerAudioBackend::open());  // null (silent) without a device
}

// --- frames -------------------------------------------------------------------------------------

void Shell::run() {
    while (step()) {
    }
    finish();
}

bool Shell::step() {
    if (!_started || _runner->isFinished()) return false;
    if (_script) return stepScript();
    pollWindow();
    InputEvent next;
    next.frames = 1;  // a frame without input
    if (!_liveInput.empty()) {
        next = _liveInput.front();
        _liveInput.pop_front();
    }
    _runner->play(next);
    return !_runner->isFinished();
}

bool Shell::stepScript() {
    const std::vector<InputEvent>& events = _script->events();
    // Shots and quits take no frame: they go with the next event that does.
    while (_scriptNext < events.size() && !_runner->isFinished()) {
        InputEvent event = events[_scriptNext];
        if (event.kind == InputEvent::Kind::Wait) {
            if (_scriptWaited >= event.frames) {
                ++_scriptNext;
                _scriptWaited = 0;
                continue;
            }
            ++_scriptWaited;
            event.frames = 1;
        } else {
            ++_scriptNext;
        }
        _runner->play(event);
        if (event.kind != InputEvent::Kind::Shot && event.kind != InputEvent::Kind::Quit) break;
    }
    return _scriptNext < events.size() && !_runner->isFinished();
}

void Shell::afterFrame() {
    if (StopSignal::received()) {
        engine::Log::print("stopped by signal %d", StopSignal::received());
        _runner->stop();
    }
    // The game's clock stands still in the background: no statistics for its frames.
    if (_options.stats && !_runner->isInBackground()) showStats();
    showFrame();
#ifndef __EMSCRIPTEN__  // a page's animation frames pace themselves
    if (!_options.fast) paceRealTime();
#endif
    // Live input is read before each frame (step); a script only listens for the window closing.
    if (_script) pollWindow();
}

void Shell::showFrame() {
    if (engine::Renderer::getInstance()->takeFrameToShow()) _window->swap();
}

void Shell::pollWindow() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (isFullscreenKey(event)) toggleFullscreen();
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            engine::Renderer::getInstance()->forgetWindowPicture();
        for (const InputEvent& input : _windowInput.translate(event, _window->getWindowSize())) {
            if (!_script)
                queueLiveInput(input);
            else if (input.kind == InputEvent::Kind::Quit)
                _runner->stop();
        }
    }
    followWindowSize();
}

void Shell::followWindowSize() {
    // Asked every frame: a move to a screen of another pixel density changes the drawable
    // but not always the window's size.
    const engine::Size pixels = _window->getDrawableSize();
    engine::Renderer* renderer = engine::Renderer::getInstance();
    renderer->setWindowPixelSize(pixels);
    renderer->setWindowFrameArea(WindowInput::fitFrame(
        pixels, engine::Size(float(_options.frameWidth), float(_options.frameHeight))));
}

void Shell::queueLiveInput(const InputEvent& event) {
    // One event a frame: a run of moves of one finger waiting in the queue collapses into
    // the newest.
    const bool isMove = event.kind == InputEvent::Kind::Move;
    if (isMove && !_liveInput.empty() && _liveInput.back().kind == InputEvent::Kind::Move &&
        _liveInput.back().finger == event.finger)
        _liveInput.back() = event;
    else
        _liveInput.push_back(event);
}

void Shell::saveShot(const std::string& file) {
    // The last frame is already swapped away: draw the same state again and read it back.
    engine::Renderer* renderer = engine::Renderer::getInstance();
    renderer->drawScene(engine::Director::getInstance()->getRunningScene());
    const engine::Image picture = renderer->readWindowPixels();
    if (picture.isEmpty()) {
        engine::Log::warn("shot %s: nothing to save", file.c_str());
    } else if (picture.saveToPng(shotPath(file))) {
        ++_shotsSaved;
        return;
    }
    _failed = true;  // said in one line by the picture
}

std::string Shell::shotPath(const std::string& file) const {
    if (_options.shotsDir.empty() || std::filesystem::path(file).is_absolute()) return file;
    return (std::filesystem::path(_options.shotsDir) / file).string();
}

void Shell::printWhereThingsGo() const {
    if (_keepsSettings)
        printNote("settings and the dish's picture go to " +
                  engine::Files::getInstance()->getWritablePath());
    if (!_script) return;
    for (const InputEvent& event : _script->events()) {
        if (event.kind != InputEvent::Kind::Shot) continue;
        std::error_code ignored;
        const std::filesystem::path folder =
            std::filesystem::absolute(shotPath(event.file), ignored)
                .lexically_normal()
                .parent_path();
        printNote("shots go to " + folder.string() + "/");
        return;
    }
}

void Shell::printSummary() const {
    const long long frames = _runner ? _runner->getFrame() : 0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "played %.1f s of game time (%lld frames), %d shot%s, %d warning%s",
                  double(frames) / InputScript::kFramesPerSecond, frames, _shotsSaved,
                  _shotsSaved == 1 ? "" : "s", engine::Log::getWarningCount(),
                  engine::Log::getWarningCount() == 1 ? "" : "s");
    std::string summary = line;
    if (!_options.tracePath.empty()) summary += "; trace in " + _options.tracePath;
    printNote(summary);
}

void Shell::showStats() {
    const long long frame = _runner->getFrame();
    const engine::RenderStats& stats = engine::Renderer::getInstance()->getLastFrameStats();
    if (frame % kStatsTraceFrames == 0)
        engine::Trace::event("stats", {{"drawCalls", stats.drawCalls}, {"quads", stats.quads}});
    if (!_options.headless && frame % kStatsTitleFrames == 0) {
        const std::string title = engine::Application::getInstance()
                                      ? engine::Application::getInstance()->getViewName()
                                      : std::string();
        SDL_SetWindowTitle(
            _window->getSdlWindow(),
            (title + " - " + std::to_string(stats.drawCalls) + " draw calls").c_str());
    }
}

void Shell::paceRealTime() {
    const double frequency = double(SDL_GetPerformanceFrequency());
    const double interval = engine::Director::getInstance()->getAnimationInterval();
    const Uint64 now = SDL_GetPerformanceCounter();
    if (_paceStart == 0) _paceStart = now;
    ++_paceFrame;
    const double ahead = double(_paceFrame) * interval - double(now - _paceStart) / frequency;
    if (ahead < -kMaxLagSeconds) {
        _paceStart = now;
        _paceFrame = 0;
    } else if (ahead > 0) {
        SDL_Delay(static_cast<Uint32>(ahead * 1000));
    }
}

// --- finish -------------------------------------------------------------------------------------

void Shell::finish() {
    if (!_started) return;
    _started = false;
    if (!_recorder.finish(_runner ? _runner->getFrame() : 0)) {
        printError("cannot write the recording " + _options.recordPath + ": it is incomplete");
        _failed = true;
    }
    if (!_trace.finish()) {
        printError("cannot write the trace file " + _options.tracePath + ": it is incomplete");
        _failed = true;
    }

    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setSceneDrawer(nullptr);
    engine::Renderer* renderer = engine::Renderer::getInstance();
    renderer->setFramesUnseen(false);
    renderer->setSkipsUnchangedFrames(false);
    renderer->forgetWindowPicture();
    engine::AudioPlayer::getInstance()->shutdown();
    // Textures go while their GL context is still there.
    engine::TextureCache::getInstance()->removeAllTextures();
    // SDL itself stays up: the GL window keeps its video and driver loaded for the process.
    _window.reset();
    std::error_code ignored;
    if (!_keepsSettings) std::filesystem::remove_all(_dataDir, ignored);
}
