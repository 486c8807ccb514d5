// Fuzz target: the picture loader (header check, then PNG or JPG decoding), on any file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The limit a GL context gives (the window sets it so), not the default before one.
    static const bool limited = (engine::Image::setMaxSide(16384), true);
    (void)limited;
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("yolkfield-fuzz-picture-" + std::to_string(getpid())))
                                        .string();
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    std::string error;
    const engine::Image image = engine::Image::load(path, &error);
    if (!image.isEmpty()) (void)image.getPixel(image.getWidth() - 1, image.getHeight() - 1);
    return 0;
}
