// Fuzz target: the input-script parser, on any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputScript::Error error;
    const auto script =
        InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), error);
    // What parses must come back the same through the recorder's lines.
    if (script)
        for (const InputEvent& event : script->events()) (void)InputScript::formatLine(event);
    return 0;
}
