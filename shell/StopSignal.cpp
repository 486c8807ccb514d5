#include "shell/StopSignal.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

volatile std::sig_atomic_t receivedSignal = 0;
/// Written by the handler and never drained: a wait that polls it cannot miss the signal,
/// even one that came just before the wait began.
int wakePipe[2] = {-1, -1};

void onSignal(int signal) {
    if (receivedSignal != 0) {
        // Asked twice: the default action ends the process.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    receivedSignal = signal;
    const char byte = 1;
    if (wakePipe[1] >= 0) (void)!::write(wakePipe[1], &byte, 1);
}

}  // namespace

void StopSignal::install() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        wakePipe[0] = wakePipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocking call returns instead of waiting on
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
    // A reader that went away (a pipe into `head`) is a write that fails, said in one line,
    // not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
}

int StopSignal::received() {
    return receivedSignal;
}

bool StopSignal::writeAll(int fd, const std::string& data) {
    size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n > 0) {
            written += size_t(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        if (receivedSignal != 0) return false;
        pollfd waits[2] = {{fd, POLLOUT, 0}, {wakePipe[0], POLLIN, 0}};
        if (::poll(waits, wakePipe[0] >= 0 ? 2 : 1, -1) < 0 && errno != EINTR) return false;
    }
    return true;
}
