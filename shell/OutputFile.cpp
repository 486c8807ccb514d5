/*
 * Lines go straight to a descriptor, -1 when closed, and one failure flag gathers errors until the
 * next `open`.
 */
#include "shell/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include "shell/StopSignal.h"

OutputFile::~OutputFile() {
    close();
}

bool OutputFile::open(const std::string& path) {
    close();
    _failed = false;
    _fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    return _fd >= 0;
}

void OutputFile::writeLine(const std::string& line) {
    if (_fd < 0) return;
    if (!StopSignal::writeAll(_fd, line + "\n")) _failed = true;
}

bool OutputFile::close() {
    if (_fd < 0) return !_failed;
    if (::close(_fd) != 0) _failed = true;
    // Reset even after a failed close, so the destructor cannot close it twice.
    _fd = -1;
    return !_failed;
}
