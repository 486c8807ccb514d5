// The game binary: the shell runs the application that createApplication makes.
#include <malloc.h>

#include <memory>

#include "app/GameApp.h"
#include "platform/PlatformLog.h"
#include "shell/Shell.h"

namespace {
/// Allocations from this size up get pages of their own.
constexpr int kLargeBlockBytes = 256 * 1024;

/// The one place that names the application the binary runs (the platform's start hook).
std::unique_ptr<engine::Application> createApplication() {
    PlatformLog::debug("main", "creating the game's application");
    return std::make_unique<GameApp>();
}
}  // namespace

int main(int argc, char** argv) {
#ifdef M_MMAP_THRESHOLD
    // Pictures and the driver's textures are large blocks that come and go with the screens.
    // A fixed threshold keeps them in blocks of their own, given back when freed; glibc's
    // moving one would put later ones in the heap, which never shrinks past what is in use.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
    return Shell::main(argc, argv, createApplication);
}
