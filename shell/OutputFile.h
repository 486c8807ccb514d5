#pragma once

#include <string>

/// A file the run writes line by line (the trace, the recording): each line reaches the file
/// when written, so a crash keeps what came before. Opened without waiting for a reader, so a
/// FIFO nobody reads is refused; a slow reader is waited for only until a stop signal.
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    /// Creates or truncates the file; false when it cannot be written.
    bool open(const std::string& path);
    bool isOpen() const { return _fd >= 0; }
    /// Writes `line` and a newline; a failure (a full disk) is remembered.
    void writeLine(const std::string& line);
    /// Closes the file; false when any line was not written whole since `open`.
    bool close();

private:
    int _fd = -1;
    bool _failed = false;
};
