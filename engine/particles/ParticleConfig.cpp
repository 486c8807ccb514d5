/*
 * Reads a particle description, an XML plist whose dict alternates keys and values, into a
 * ParticleConfig. loadFile finds and reads the file and loadText parses it into a fresh config
 * that starts from the defaults. Most numbers go straight to their field through a table; three
 * are kept aside until the loop ends, because their fallback or their limits are worked out
 * afterwards. The result replaces the object only at the end, so a failed load leaves it as it
 * was.
 */
#include "engine/particles/ParticleConfig.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>

#include "engine/base/ClassicNumbers.h"
#include "engine/base/Log.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {

/// More particles than any effect needs; a description asking for more is clamped to it, so a
/// broken file can neither exhaust memory nor stall a frame.
constexpr int kMaxParticles = 10000;

using FloatField = float* (*)(ParticleConfig&);

/// Every numeric key of the format and where it lands.
struct FloatKey {
    // Compared with the key text exactly, so case matters.
    const char* name;
    FloatField field;
};

// A lambda without captures converts to a plain function pointer. Taking the config as an argument
// lets one constant table serve every ParticleConfig.
#define FIELD(expr) [](ParticleConfig& c) -> float* { return &c.expr; }
// A new plain float key needs only a row here. The keys emissionRate, endSpin and maxParticles are
// left out on purpose: loadText handles them, since it must know whether the file gave them.
const FloatKey kFloatKeys[] = {
    {"duration", FIELD(duration)},
    {"life", FIELD(life.value)},
    {"lifeVariance", FIELD(life.variance)},
    {"angle", FIELD(angle.value)},
    {"angleVariance", FIELD(angle.variance)},
    {"speed", FIELD(speed.value)},
    {"speedVariance", FIELD(speed.variance)},
    {"gravityX", FIELD(gravity.x)},
    {"gravityY", FIELD(gravity.y)},
    {"radialAccel", FIELD(radialAccel.value)},
    {"radialAccelVariance", FIELD(radialAccel.variance)},
    {"tangentialAccel", FIELD(tangentialAccel.value)},
    {"tangentialAccelVariance", FIELD(tangentialAccel.variance)},
    {"positionVarianceX", FIELD(positionVariance.x)},
    {"positionVarianceY", FIELD(positionVariance.y)},
    {"startSize", FIELD(startSize.value)},
    {"startSizeVariance", FIELD(startSize.variance)},
    {"endSize", FIELD(endSize.value)},
    {"endSizeVariance", FIELD(endSize.variance)},
    {"startSpin", FIELD(startSpin.value)},
    {"startSpinVariance", FIELD(startSpin.variance)},
    {"endSpinVariance", FIELD(endSpin.variance)},
    {"startColorRed", FIELD(startColor.r)},
    {"startColorGreen", FIELD(startColor.g)},
    {"startColorBlue", FIELD(startColor.b)},
    {"startColorAlpha", FIELD(startColor.a)},
    {"startColorVarianceRed", FIELD(startColorVariance.r)},
    {"startColorVarianceGreen", FIELD(startColorVariance.g)},
    {"startColorVarianceBlue", FIELD(startColorVariance.b)},
    {"startColorVarianceAlpha", FIELD(startColorVariance.a)},
    {"endColorRed", FIELD(endColor.r)},
    {"endColorGreen", FIELD(endColor.g)},
    {"endColorBlue", FIELD(endColor.b)},
    {"endColorAlpha", FIELD(endColor.a)},
    {"endColorVarianceRed", FIELD(endColorVariance.r)},
    {"endColorVarianceGreen", FIELD(endColorVariance.g)},
    {"endColorVarianceBlue", FIELD(endColorVariance.b)},
    {"endColorVarianceAlpha", FIELD(endColorVariance.a)},
};
#undef FIELD

/// The finite number that is the whole of a <real>, <integer> or <string> value (blanks
/// around it allowed): "0,85" or "480abc" are not numbers.
std::optional<float> numberOf(const pugi::xml_node& value) {
    const char* text = value.child_value();
    const ClassicNumbers numbers;
    char* end = nullptr;
    const float number = std::strtof(text, &end);
    // No digits leave end at text, which also covers an empty or absent value. The isfinite test
    // turns away "nan", "inf" and numbers too large for a float, which strtof returns as infinity.
    if (end == text || !std::isfinite(number)) return std::nullopt;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    // Anything left after the blanks spoils the value: "12 " gives 12, but "480abc" stops at the a
    // and gives nothing.
    if (*end != '\0') return std::nullopt;
    return number;
}

// The range is tested before the cast, because converting a float that does not fit an int is
// undefined. A fraction is cut off: 99.7 gives 99, 20000 gives 10000 and -3 gives 0, the last two
// with a warning.
int particleCount(float wanted, const std::string& name) {
    if (wanted >= 0 && wanted <= kMaxParticles) return static_cast<int>(wanted);
    const int kept = wanted < 0 ? 0 : kMaxParticles;
    Log::warn("ParticleSystem: '%s': maxParticles %g is outside 0 to %d, %d kept", name.c_str(),
              wanted, kMaxParticles, kept);
    return kept;
}

// The plist forms <true/> and <false/> carry the value in the element's name; otherwise a number
// counts, with 0 as false. The word true inside a <string> is neither, so it yields nothing.
std::optional<bool> boolOf(const pugi::xml_node& value) {
    if (std::strcmp(value.name(), "true") == 0) return true;
    if (std::strcmp(value.name(), "false") == 0) return false;
    if (auto number = numberOf(value)) return *number != 0;
    return std::nullopt;
}

}  // namespace

// The fields not zeroed here keep their defaults.
ParticleConfig ParticleConfig::empty() {
    ParticleConfig config;
    config.duration = 0;
    config.maxParticles = 0;
    config.emissionRate = 0;
    return config;
}

bool ParticleConfig::loadFile(const std::string& path) {
    Files* files = Files::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    std::optional<std::string> text;
    // An unresolved name and a failed read both leave text unset, so they share the one failure
    // path below.
    if (!fullPath.empty()) text = files->readFile(fullPath);
    // An effect is made again at every tap: a missing file is named once while it is
    // missing, as a missing picture is.
    static std::set<std::string> reportedMissing;
    if (!text) {
        // insert reports true only when the path was not yet in the set, which makes the first
        // failure warn and repeats stay silent. The set is shared by all configs and has no lock,
        // so calls must not overlap between threads.
        if (reportedMissing.insert(path).second)
            Log::warn("ParticleSystem: cannot read particle description '%s'", path.c_str());
        return false;
    }
    // Forgetting the path after a good read means that the file is reported again if it later goes
    // missing.
    reportedMissing.erase(path);
    return loadText(*text, path);
}

bool ParticleConfig::loadText(const std::string& text, const std::string& name) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    const pugi::xml_node dict = document.child("plist").child("dict");
    if (!parsed || !dict) {
        Log::warn("ParticleSystem: '%s' is not a particle description (%s)", name.c_str(),
                  parsed ? "no <plist><dict>" : parsed.description());
        return false;
    }

    ParticleConfig config;
    std::optional<float> emissionRate;
    std::optional<float> endSpin;
    std::optional<float> maxParticles;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // The value is whatever node follows the key. Only direct children of the dict are walked,
        // so keys inside a nested dict are not seen. If a key appears twice, the later valid
        // number wins.
        const pugi::xml_node value = key.next_sibling();
        const std::string keyName = key.child_value();
        bool understood = true;
        if (keyName == "texture") {
            config.texture = value.child_value();
        } else if (keyName == "additive") {
            const std::optional<bool> flag = boolOf(value);
            understood = flag.has_value();
            config.additive = flag.value_or(false);
        } else {
            // Points at the holder for a number that is settled after the loop, or is null for the
            // other keys.
            std::optional<float>* special = keyName == "emissionRate"   ? &emissionRate
                                            : keyName == "endSpin"      ? &endSpin
                                            : keyName == "maxParticles" ? &maxParticles
                                                                        : nullptr;
            const auto known = std::find_if(std::begin(kFloatKeys), std::end(kFloatKeys),
                                            [&](const FloatKey& k) { return keyName == k.name; });
            if (!special && known == std::end(kFloatKeys)) continue;  // not ours: ignored
            const std::optional<float> number = numberOf(value);
            understood = number.has_value();
            if (number && special) *special = number;
            // With special null, the check above has already ruled out the end of the table, so
            // known points to a real row.
            if (number && !special) *known->field(config) = *number;
        }
        if (!understood)
            Log::warn("ParticleSystem: '%s': bad value for '%s', default kept", name.c_str(),
                      keyName.c_str());
    }

    // The order of these steps matters: the count is limited and the life made non-negative before
    // the rate is derived from both. A file without maxParticles gets 100.
    config.maxParticles = particleCount(maxParticles.value_or(100), name);
    config.life.value = std::max(0.0f, config.life.value);
    // The rate that keeps the count full over one average life: 50 particles living 2 seconds give
    // 25 a second. A life of 0 gives 0 instead of a division by zero.
    const float rate = config.life.value > 0 ? config.maxParticles / config.life.value : 0;
    config.emissionRate = std::max(0.0f, emissionRate.value_or(rate));
    // Without its own key, the end spin follows the start spin, so startSpin 90 alone gives 90 for
    // both. Done after the loop because the keys may come in any order.
    config.endSpin.value = endSpin.value_or(config.startSpin.value);
    *this = config;
    return true;
}

}  // namespace engine
