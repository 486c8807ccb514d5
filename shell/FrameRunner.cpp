/*
 * Turns input events into calls on the game and steps its frames. `play` passes an event to the
 * recorder, then to `deliver`, and runs one frame; a wait only runs frames, and a shot or a quit
 * runs none. `deliver` also keeps the background flag and restarts the clock on return, so that
 * time away does not become game time.
 */
#include "shell/FrameRunner.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "shell/FrameClock.h"
#include "shell/ScriptRecorder.h"

using Kind = InputEvent::Kind;

FrameRunner::FrameRunner(engine::Application& app) : _app(app) {}

bool FrameRunner::isFinished() const {
    return _stopped || engine::Director::getInstance()->isEnded();
}

void FrameRunner::play(const InputEvent& event) {
    if (isFinished()) return;
    // Waits are left out because the recorder works them out from the frame numbers. The event is
    // recorded before its own frame runs, while `_frame` still names that frame.
    if (_recorder && event.kind != Kind::Wait) _recorder->record(_frame, event);
    switch (event.kind) {
        case Kind::Wait:
            // Tested before each frame, since a frame or its hook may end the run in the middle of
            // a wait.
            for (int i = 0; i < event.frames && !isFinished(); ++i) runFrame();
            return;
        case Kind::Shot:
            if (_shotHandler) _shotHandler(event.file);
            return;
        case Kind::Quit:
            _stopped = true;
            return;
        default:
            deliver(event);
            runFrame();
    }
}

void FrameRunner::deliver(const InputEvent& event) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    switch (event.kind) {
        case Kind::Down:
            // Events number fingers from 1 and the dispatcher is given numbers from 0: finger 1 is
            // touch 0.
            dispatcher->dispatchTouchBegan(event.finger - 1, event.x, event.y);
            break;
        case Kind::Move:
            dispatcher->dispatchTouchMoved(event.finger - 1, event.x, event.y);
            break;
        case Kind::Up:
            dispatcher->dispatchTouchEnded(event.finger - 1, event.x, event.y);
            break;
        case Kind::Cancel:
            dispatcher->dispatchTouchCancelled(event.finger - 1, event.x, event.y);
            break;
        case Kind::Back:
            dispatcher->dispatchKey(engine::KeyCode::BACK, true);
            dispatcher->dispatchKey(engine::KeyCode::BACK, false);
            break;
        case Kind::Background:
            // The flag keeps a repeated event from telling the app twice.
            if (!_inBackground) _app.applicationDidEnterBackground();
            _inBackground = true;
            // A game in the background is not heard, whatever its sounds were doing.
            engine::AudioPlayer::getInstance()->setOutputPaused(true);
            break;
        case Kind::Foreground:
            if (_inBackground) _app.applicationWillEnterForeground();
            _inBackground = false;
            engine::AudioPlayer::getInstance()->setOutputPaused(false);
            // A page runs no frames while hidden: the time away is not the game's.
            if (_clock) _clock->restart();
            break;
        case Kind::LoseContext:
            if (_contextLossHandler) _contextLossHandler();
            break;
        default:
            break;
    }
}

void FrameRunner::runFrame() {
    engine::Director* director = engine::Director::getInstance();
    if (director->isAnimating()) {
        // The step must be set before `mainLoop`, which runs the frame it is meant for.
        if (_clock) director->setNextFrameTime(_clock->next(director->getAnimationInterval()));
        director->mainLoop();
    } else if (_clock) {
        _clock->restart();  // frames stood still (the background, an advert loading)
    }
    // Counted even when the director stands still, so script time and the hook go on.
    ++_frame;
    if (_frameHook) _frameHook();
}
