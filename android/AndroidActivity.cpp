#include "android/AndroidActivity.h"

// The Android view's native side:
// [SECTION] the activity: set-up, surfaces, frames, queued input
// [SECTION] called by org.yolkfield.GameView

#include <jni.h>

#include <utility>

#include "adapter/AdapterScreen.h"
#include "app/GameApp.h"
#include "engine/base/Log.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "platform/ModifiedUtf8.h"
#include "platform/PlatformLog.h"
#include "shell/FrameRunner.h"
#include "shell/InputScript.h"
#include "shell/Shell.h"
#include "shell/WindowInput.h"

using Kind = InputEvent::Kind;

// [SECTION] the activity: set-up, surfaces, frames, queued input ----------------------------------

AndroidActivity* AndroidActivity::getInstance() {
    // Never deleted, like the application: nothing of the game runs in the process's exit.
    static AndroidActivity* activity = new AndroidActivity();
    return activity;
}

bool AndroidActivity::setUp(const std::vector<std::string>& options) {
    std::string error;
    const auto parsed = ShellOptions::parse(options, error);
    if (!parsed) {
        PlatformLog::error(kStartTag, "bad option: " + error);
        return false;
    }
    if (!enter()) return false;
    _options = *parsed;
    bool opened = true;
    if (!_options.tracePath.empty() && !_trace.open(_options.tracePath)) {
        PlatformLog::error(kStartTag, "cannot write the trace file " + _options.tracePath);
        opened = false;
    }
    _options.tracePath.clear();  // the trace is already ours; the shell must not reopen it
    leave();
    return opened;
}

void AndroidActivity::start() {
    if (!enter()) return;
    if (!_app) {
        PlatformLog::debug(kStartTag, "start hook: creating the application");
        _app = new GameApp();
    }
    leave();
}

bool AndroidActivity::enter() {
    if (_inCall.load() == std::this_thread::get_id()) return false;
    _callLock.lock();
    _inCall = std::this_thread::get_id();
    if (_shell) _shell->getWindow()->makeCurrent();
    return true;
}

void AndroidActivity::leave() {
    if (_finishAsked) finishNow();
    if (_shell) _shell->getWindow()->releaseCurrent();
    _inCall = std::thread::id();
    _callLock.unlock();
}

bool AndroidActivity::isDrawingThread() const {
    return std::this_thread::get_id() == _drawingThread;
}

void AndroidActivity::surfaceCreated(int width, int height) {
    if (!enter()) {
        PlatformLog::error(kStartTag, "a surface made inside a frame is refused");
        return;
    }
    // A view makes a new drawing thread with a new surface: the game moves to it.
    _drawingThread = std::this_thread::get_id();
    _refusedFrames = false;
    const engine::Size pixels{float(width), float(height)};
    if (_shell) {
        // A surface after a pause comes with a new context: the old one's GL objects are gone.
        _shell->recreateGlContext();
        applySurface(_surfaceSize);
        queue(Queued{InputEvent(), true, pixels});
    } else if (_app) {
        ShellOptions options = _options;
        options.frameWidth = width;
        options.frameHeight = height;
        _surfaceSize = pixels;
        auto shell = std::make_unique<Shell>(options);
        if (shell->start(*_app) == Shell::kExitOk) {
            _shell = std::move(shell);
            // The view swaps after every frame it asks for, so every frame must be drawn.
            engine::Renderer::getInstance()->setSkipsUnchangedFrames(false);
            _ended = _shell->getRunner()->isFinished();
        } else {
            PlatformLog::error(kStartTag, "the application did not launch");
        }
    }
    leave();
}

void AndroidActivity::surfaceChanged(int width, int height) {
    queue(Queued{InputEvent(), true, engine::Size(float(width), float(height))});
}

void AndroidActivity::applySurface(const engine::Size& pixels) {
    engine::Renderer* renderer = engine::Renderer::getInstance();
    renderer->setWindowPixelSize(pixels);
    renderer->setWindowFrameArea(engine::Rect(engine::Vec2(0, 0), pixels));
    if (pixels == _surfaceSize) return;
    _surfaceSize = pixels;
    engine::Director::getInstance()->setFrameSize(pixels);
    AdapterScreen::getInstance()->refitScreenAdapter();
}

void AndroidActivity::drawFrame() {
    if (!enter()) {
        PlatformLog::error(kStartTag, "a frame asked for inside a frame is refused");
        return;
    }
    if (_shell && !isDrawingThread()) {
        if (!_refusedFrames)
            PlatformLog::error(kStartTag,
                               "frames asked for on a second thread are refused: the game draws "
                               "on the thread that made its surface");
        _refusedFrames = true;
        leave();
        return;
    }
    const std::vector<Queued> entries = takeQueued();
    if (_shell) {
        FrameRunner* runner = _shell->getRunner();
        for (const Queued& entry : entries) {
            if (runner->isFinished()) break;
            if (entry.resize) {
                applySurface(entry.surface);
                continue;
            }
            InputEvent event = entry.event;
            if (event.kind != Kind::Back && event.kind != Kind::Background &&
                event.kind != Kind::Foreground) {
                const engine::Vec2 world = WindowInput::toWorld(event.x, event.y, _surfaceSize);
                event.x = world.x;
                event.y = world.y;
            }
            runner->deliver(event);
        }
        // Paused, the game's frames stand still, yet the view may ask for some (its new
        // surface comes before the resume): they show the screen as it stands, not what the
        // surface held.
        if (runner->isInBackground())
            engine::Renderer::getInstance()->drawScene(
                engine::Director::getInstance()->getRunningScene());
        InputEvent frame;
        frame.frames = 1;
        runner->play(frame);
        _ended = runner->isFinished();
    }
    leave();
}

void AndroidActivity::touch(Kind kind, int id, float x, float y) {
    if (id < 0 || id >= InputScript::kMaxFingers) {
        std::lock_guard<std::mutex> guard(_queueLock);
        if (!_refusedPointer)
            PlatformLog::error(kStartTag, "touches of pointer " + std::to_string(id) +
                                              " are ignored: pointers 0 to 9 are followed");
        _refusedPointer = true;
        return;
    }
    bool paused = false;
    {
        std::lock_guard<std::mutex> guard(_queueLock);
        paused = _paused;
    }
    // A touch that comes while paused was made on a screen nobody sees: it does nothing, and
    // a finger down from before the pause is let go without acting.
    if (paused && (kind == Kind::Down || kind == Kind::Move)) return;
    if (paused) kind = Kind::Cancel;
    InputEvent event;
    event.kind = kind;
    event.finger = id + 1;  // the runner numbers fingers from 1, as scripts do
    event.x = x;            // mapped when delivered, over the surface of that moment
    event.y = y;
    queue(event);
}

void AndroidActivity::backKey() {
    InputEvent event;
    event.kind = Kind::Back;
    queue(event);
}

void AndroidActivity::pause() {
    setPaused(true);
    InputEvent event;
    event.kind = Kind::Background;
    queue(event);
}

void AndroidActivity::resume() {
    setPaused(false);
    InputEvent event;
    event.kind = Kind::Foreground;
    queue(event);
}

void AndroidActivity::setPaused(bool paused) {
    std::lock_guard<std::mutex> guard(_queueLock);
    _paused = paused;
}

void AndroidActivity::queue(const InputEvent& event) {
    queue(Queued{event, false, engine::Size()});
}

void AndroidActivity::queue(const Queued& entry) {
    if (_ended) return;
    const bool input = !entry.resize && entry.event.kind != Kind::Background &&
                       entry.event.kind != Kind::Foreground;
    std::lock_guard<std::mutex> guard(_queueLock);
    if (!input) {
        // Kept whatever came before: a lost resume would stop the game's clock for good. A size
        // right after a size replaces it.
        if (entry.resize && !_queued.empty() && _queued.back().resize)
            _queued.back() = entry;
        else
            _queued.push_back(entry);
    } else if (_queuedInput < kMaxQueued) {
        _queued.push_back(entry);
        ++_queuedInput;
    } else if (!_overflowed) {
        // No frame is drawn to take them (a stalled drawing thread): memory must not run out.
        _overflowed = true;
        PlatformLog::error(kStartTag, "input is not taken: later events are dropped");
    }
}

std::vector<AndroidActivity::Queued> AndroidActivity::takeQueued() {
    std::lock_guard<std::mutex> guard(_queueLock);
    _overflowed = false;
    _queuedInput = 0;
    return std::exchange(_queued, {});
}

void AndroidActivity::finish() {
    if (!enter()) {
        _finishAsked = true;  // inside a frame on this thread: done when it ends
        return;
    }
    _finishAsked = true;
    leave();
}

void AndroidActivity::finishNow() {
    _finishAsked = false;
    _ended = true;
    takeQueued();
    _trace.finish();  // first, as the shell does: its end comes at the game time reached
    _shell.reset();
}

bool AndroidActivity::withGlContext(const std::function<void()>& work) {
    if (!enter()) return false;
    const bool ran = _shell != nullptr;
    if (ran) work();
    leave();
    return ran;
}

// [SECTION] called by org.yolkfield.GameView ------------------------------------------------------

namespace {

std::vector<std::string> toStrings(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> texts;
    const jsize count = array ? env->GetArrayLength(array) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        if (!text) continue;
        if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
            texts.push_back(ModifiedUtf8::toUtf8(chars));
            env->ReleaseStringUTFChars(text, chars);
        }
        env->DeleteLocalRef(text);
    }
    return texts;
}

AndroidActivity* activity() {
    return AndroidActivity::getInstance();
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_org_yolkfield_GameView_nativeSetUp(JNIEnv* env, jclass,
                                                                   jobjectArray options) {
    return activity()->setUp(toStrings(env, options));
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeStart(JNIEnv*, jclass) {
    activity()->start();
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeSurfaceCreated(JNIEnv*, jclass, jint width,
                                                                        jint height) {
    activity()->surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeSurfaceChanged(JNIEnv*, jclass, jint width,
                                                                        jint height) {
    activity()->surfaceChanged(width, height);
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeDrawFrame(JNIEnv*, jclass) {
    activity()->drawFrame();
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeTouchDown(JNIEnv*, jclass, jint id,
                                                                   jfloat x, jfloat y) {
    activity()->touch(Kind::Down, id, x, y);
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeTouchMove(JNIEnv*, jclass, jint id,
                                                                   jfloat x, jfloat y) {
    activity()->touch(Kind::Move, id, x, y);
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeTouchUp(JNIEnv*, jclass, jint id, jfloat x,
                                                                 jfloat y) {
    activity()->touch(Kind::Up, id, x, y);
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeTouchCancel(JNIEnv*, jclass, jint id,
                                                                     jfloat x, jfloat y) {
    activity()->touch(Kind::Cancel, id, x, y);
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeBackKey(JNIEnv*, jclass) {
    activity()->backKey();
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativePause(JNIEnv*, jclass) {
    activity()->pause();
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeResume(JNIEnv*, jclass) {
    activity()->resume();
}

JNIEXPORT jboolean JNICALL Java_org_yolkfield_GameView_nativeIsEnded(JNIEnv*, jclass) {
    return activity()->isEnded();
}

JNIEXPORT void JNICALL Java_org_yolkfield_GameView_nativeFinish(JNIEnv*, jclass) {
    activity()->finish();
}

}  // extern "C"
