/*
 * Records the latest signal in a flag that the run polls, since a handler may do very little
 * itself.
 */
#include "desktop/StopSignal.h"

#include <SDL.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t receivedSignal = 0;

void onSignal(int signal) {
    receivedSignal = signal;
}

}  // namespace

void StopSignal::install() {
    // SDL reads this hint as it initialises, so install has to run before that.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
}

int StopSignal::received() {
    return receivedSignal;
}
