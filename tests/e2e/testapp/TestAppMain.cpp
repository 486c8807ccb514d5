// The shell with the test application, for the end-to-end tests.
#include <memory>

#include "TestApp.h"
#include "shell/Shell.h"

int main(int argc, char** argv) {
    return Shell::main(argc, argv, [] { return std::make_unique<TestApp>(); });
}
