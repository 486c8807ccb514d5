// The game binary: the shell runs the application that createApplication makes.
#include <memory>

#include "app/GameApp.h"
#include "desktop/Shell.h"
#include "platform/PlatformLog.h"

namespace {
/// The one place that names the application the binary runs (the platform's start hook).
std::unique_ptr<engine::Application> createApplication() {
    PlatformLog::debug("main", "creating the game's application");
    return std::make_unique<GameApp>();
}
}  // namespace

int main(int argc, char** argv) {
    return Shell::main(argc, argv, createApplication);
}
