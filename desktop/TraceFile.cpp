/*
 * Routes engine trace lines into a file between open and close, with finish adding a last event
 * first.
 */
#include "desktop/TraceFile.h"

#include "engine/base/Trace.h"

TraceFile::~TraceFile() {
    close();
}

bool TraceFile::open(const std::string& path) {
    close();
    _file = std::fopen(path.c_str(), "w");
    if (!_file) return false;
    // Line buffering passes each line on at its newline.
    std::setvbuf(_file, nullptr, _IOLBF, 1 << 16);
    // The writer captures the file pointer itself, not this object.
    std::FILE* file = _file;
    engine::Trace::setWriter([file](const std::string& line) {
        std::fputs(line.c_str(), file);
        std::fputc('\n', file);
    });
    return true;
}

void TraceFile::finish() {
    if (!_file) return;
    engine::Trace::event("end");
    close();
}

void TraceFile::close() {
    if (!_file) return;
    // The writer goes before the file closes, so no later event can write to a closed file.
    engine::Trace::setWriter(nullptr);
    std::fclose(_file);
    _file = nullptr;
}
