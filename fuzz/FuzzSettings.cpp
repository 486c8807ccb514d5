// Fuzz target: the settings file reader, on any file content found in the data folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

const std::string& dataFolder() {
    static const std::string folder = [] {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("yolkfield-fuzz-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir.string() + "/";
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setQuiet(true);
    const std::string path = dataFolder() + "settings.xml";
    std::filesystem::remove_all(dataFolder());
    std::filesystem::create_directories(dataFolder());
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->open(dataFolder());
    // The reads the game makes at launch, of every kind.
    (void)store->getBoolForKey("Lanched");
    (void)store->getIntegerForKey("data");
    (void)store->getFloatForKey("musicVolume", 1);
    (void)store->getStringForKey("effect");
    return 0;
}
