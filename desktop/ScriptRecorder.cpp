#include "desktop/ScriptRecorder.h"

#include "desktop/InputScript.h"

ScriptRecorder::~ScriptRecorder() {
    if (_file) std::fclose(_file);
}

bool ScriptRecorder::open(const std::string& path) {
    _file = std::fopen(path.c_str(), "w");
    _nextFrame = 0;
    if (_file) writeLine("# recorded input: replay with --script");
    return _file != nullptr;
}

void ScriptRecorder::record(long long frame, const InputEvent& event) {
    if (!_file) return;
    waitUntil(frame);
    writeLine(InputScript::formatLine(event));
    // Shots and quits take no frame; everything else uses up the frame it came in.
    if (event.kind != InputEvent::Kind::Shot && event.kind != InputEvent::Kind::Quit)
        _nextFrame = frame + 1;
}

void ScriptRecorder::finish(long long frame) {
    if (!_file) return;
    waitUntil(frame);
    std::fclose(_file);
    _file = nullptr;
}

void ScriptRecorder::waitUntil(long long frame) {
    if (frame <= _nextFrame) return;
    InputEvent wait;
    wait.frames = static_cast<int>(frame - _nextFrame);
    writeLine(InputScript::formatLine(wait));
    _nextFrame = frame;
}

void ScriptRecorder::writeLine(const std::string& line) {
    // Flushed line by line so that a crash keeps what was played.
    std::fprintf(_file, "%s\n", line.c_str());
    std::fflush(_file);
}
