// Fuzz target: the particle description reader, then a system running the description.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setQuiet(true);
    engine::ParticleConfig config;
    if (!config.loadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.plist"))
        return 0;
    config.texture.clear();  // the soft dot: no file is read
    if (engine::ParticleSystem* system = engine::ParticleSystem::createWithConfig(config))
        for (int frame = 0; frame < 5; ++frame) system->update(1.0f / 60);
    engine::AutoreleasePool::getInstance()->drain();
    return 0;
}
