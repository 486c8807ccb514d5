/*
 * Lends engine::Trace a writer that appends to one OutputFile, from open() until close() detaches
 * it.
 */
#include "shell/TraceFile.h"

#include "engine/base/Trace.h"

TraceFile::~TraceFile() {
    close();
}

bool TraceFile::open(const std::string& path) {
    close();
    if (!_file.open(path)) return false;
    engine::Trace::setWriter([this](const std::string& line) { _file.writeLine(line); });
    return true;
}

bool TraceFile::finish() {
    if (!_file.isOpen()) return true;
    engine::Trace::event("end");
    return close();
}

bool TraceFile::close() {
    if (!_file.isOpen()) return true;
    // The writer captures this object, so it is detached before the file closes.
    engine::Trace::setWriter(nullptr);
    return _file.close();
}
