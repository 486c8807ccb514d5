// The game binary: the shell runs the application that createApplication makes.
#include <memory>

#include "desktop/BuiltinApp.h"
#include "desktop/Shell.h"

namespace {
/// The one place that names the application the binary runs.
std::unique_ptr<engine::Application> createApplication() {
    return std::make_unique<BuiltinApp>();
}
}  // namespace

int main(int argc, char** argv) {
    return Shell::main(argc, argv, createApplication);
}
