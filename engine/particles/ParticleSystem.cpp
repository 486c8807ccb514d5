#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
/// Slack for sums of the fixed step that land a hair below a whole number.
constexpr double kCountEpsilon = 1e-4;
// onEnter checks and schedules under this same key, which keeps a second entry from doubling the
// updates.
constexpr const char* kUpdateKey = "particles";
/// Side in pixels of the soft dot used when a description names no picture.
constexpr int kDotPixels = 32;

/// Each new system draws its own seed from here, so systems do not disturb each other.
std::mt19937& seedSource() {
    // The fixed seed gives systems created in the same order the same seeds on each run, until
    // setRandomSeed changes it.
    static std::mt19937 source(1);
    return source;
}

/// Particles alive in all systems (the game runs on one thread).
size_t& liveParticles() {
    static size_t live = 0;
    return live;
}

/// A white disc fading out towards its rim; made once, kept for the process.
Texture* softDot() {
    static Texture* dot = [] {
        Image image(kDotPixels, kDotPixels);
        const float radius = kDotPixels / 2.0f;
        for (int y = 0; y < kDotPixels; ++y) {
            for (int x = 0; x < kDotPixels; ++x) {
                // Distance is measured from the pixel's centre, hence the 0.5, and is 1 at the
                // rim. Halfway out, d = 0.5 gives alpha 0.75, stored as 191; corners lie beyond
                // the rim and clamp to 0.
                const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
                const float alpha = std::clamp(1.0f - d * d, 0.0f, 1.0f);
                image.setPixel(x, y,
                               Color4B(255, 255, 255, static_cast<unsigned char>(alpha * 255)));
            }
        }
        Texture* texture = Texture::createWithImage(std::move(image));
        // The static pointer needs its own reference, or the texture could be freed while later
        // systems still use it.
        texture->retain();
        return texture;
    }();
    return dot;
}

Color4F perSecond(const Color4F& from, const Color4F& to, float life) {
    // life must not be zero; addParticle passes 1 in that case.
    return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life,
            (to.a - from.a) / life};
}

unsigned char toByte(float channel) {
    // Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 128.
    return static_cast<unsigned char>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// --- set-up -------------------------------------------------------------------------------------

ParticleSystem* ParticleSystem::create(const std::string& file) {
    ParticleConfig config;
    // An unreadable file still yields a system, one that has already finished, so a broken effect
    // does not by itself make creation fail.
    if (!config.loadFile(file)) config = ParticleConfig::empty();
    return createWithConfig(config);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    return createAutoreleased<ParticleSystem>(
        [&config](ParticleSystem* system) { return system->initWithConfig(config); });
}

ParticleSystem::~ParticleSystem() {
    liveParticles() -= _particles.size();
    if (_texture) _texture->release();
}

size_t ParticleSystem::getLiveParticleCount() {
    return liveParticles();
}

void ParticleSystem::setRandomSeed(unsigned seed) {
    // Only systems created afterwards are affected; existing ones keep their own generators.
    seedSource().seed(seed);
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    if (!Node::init()) return false;
    _config = config;
    _random.seed(seedSource()());
    _additive = config.additive;
    // Room for the full count is taken once, as emit never goes beyond it. The count must not be
    // negative, because the cast would make it huge.
    _particles.reserve(static_cast<size_t>(config.maxParticles));
    Texture* texture =
        config.texture.empty() ? nullptr : TextureCache::getInstance()->addImage(config.texture);
    // A null from the texture cache also falls back to the dot, since draw uses _texture without
    // checking it.
    assignRetained(_texture, texture ? texture : softDot());
    _active = config.duration != 0 && config.maxParticles > 0;
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Scheduled here rather than at creation, so a system that was cleaned up and added
    // again runs again.
    if (!isScheduled(kUpdateKey)) schedule([this](float dt) { update(dt); }, 0, kUpdateKey);
}

void ParticleSystem::stopSystem() {
    // Only births stop here; live particles keep moving until their time runs out.
    _active = false;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    liveParticles() -= _particles.size();
    _particles.clear();
    _elapsed = 0;
    _emitCounter = 0;
    _active = _config.duration != 0 && _config.maxParticles > 0;
}

// --- simulation ---------------------------------------------------------------------------------

float ParticleSystem::pick(const Ranged& range) {
    // With no variance, no random number is drawn, so fixed settings leave the generator's
    // sequence untouched.
    if (range.variance == 0) return range.value;
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    // For an angle of 90 with variance 10, a draw of 0.5 gives 95.
    return range.value + range.variance * spread(_random);
}

Color4F ParticleSystem::pickColor(const Color4F& value, const Color4F& variance) {
    auto channel = [this](float v, float var) { return std::clamp(pick({v, var}), 0.0f, 1.0f); };
    return {channel(value.r, variance.r), channel(value.g, variance.g),
            channel(value.b, variance.b), channel(value.a, variance.a)};
}

void ParticleSystem::update(float dt) {
    if (_active) {
        const bool endless = _config.duration < 0;
        float emitSeconds = dt;
        // The last step emits only for what is left of the duration: at 0.95 of 1 second, a step
        // of 0.1 emits for 0.05.
        if (!endless)
            emitSeconds =
                static_cast<float>(std::clamp(_config.duration - _elapsed, 0.0, double(dt)));
        _elapsed += dt;
        emit(emitSeconds);
        // Stopping clears the emit counter, so it must follow emit. The small slack absorbs
        // rounding in the summed time.
        if (!endless && _elapsed + 1e-6 >= _config.duration) stopSystem();
    }
    // Runs for a stopped system too, so its remaining particles can finish; particles born above
    // also take their first step here.
    advanceParticles(dt);
    if (!_active && _particles.empty() && _autoRemoveOnFinish && _parent) {
        // This may free the system: nothing of it is used afterwards.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::emit(float seconds) {
    _emitCounter += static_cast<double>(seconds) * _config.emissionRate;
    const double births = std::floor(_emitCounter + kCountEpsilon);
    _emitCounter = std::max(0.0, _emitCounter - births);
    for (double i = 0; i < births; ++i) {
        // A full system drops the births it has no room for.
        if (_particles.size() >= static_cast<size_t>(_config.maxParticles)) break;
        if (liveParticles() >= kMaxLiveParticles) {
            static bool reported = false;
            if (!reported)
                Log::warn("ParticleSystem: %zu particles alive: later births are dropped",
                          kMaxLiveParticles);
            reported = true;
            break;
        }
        addParticle();
    }
}

void ParticleSystem::addParticle() {
    // Birth values are picked in the emitter's frame, then put into the parent's.
    const AffineTransform toParent = getNodeToParentTransform();
    AffineTransform linear = toParent;
    linear.tx = linear.ty = 0;
    const float sizeScale = (std::fabs(_scaleX) + std::fabs(_scaleY)) / 2;

    Particle p;
    // One draw after the other: in one call's arguments their order would be the compiler's
    // choice. y first, as the pictures were made.
    const float spreadY = pick({0, _config.positionVariance.y});
    const float spreadX = pick({0, _config.positionVariance.x});
    const Vec2 spread(spreadX, spreadY);
    p.origin = toParent.apply(Vec2());
    p.position = toParent.apply(spread);
    const float angle = pick(_config.angle) * kDegreesToRadians;
    const float speed = pick(_config.speed);
    p.velocity = linear.apply(Vec2(std::cos(angle), std::sin(angle)) * speed);
    p.radialAccel = pick(_config.radialAccel);
    p.tangentialAccel = pick(_config.tangentialAccel);

    const float life = std::max(0.0f, pick(_config.life));
    // A zero life dies at its first step; its rates do not matter.
    const float rateLife = life > 0 ? life : 1;
    p.timeLeft = life;
    p.size = std::max(0.0f, pick(_config.startSize)) * sizeScale;
    const float endSize = _config.endSize.value == ParticleConfig::kSameAsStart
                              ? p.size
                              : std::max(0.0f, pick(_config.endSize)) * sizeScale;
    p.sizePerSec = (endSize - p.size) / rateLife;
    p.spin = pick(_config.startSpin);
    p.spinPerSec = (pick(_config.endSpin) - p.spin) / rateLife;
    p.color = pickColor(_config.startColor, _config.startColorVariance);
    p.colorPerSec =
        perSecond(p.color, pickColor(_config.endColor, _config.endColorVariance), rateLife);
    _particles.push_back(p);
    ++liveParticles();
}

void ParticleSystem::advanceParticles(float dt) {
    for (Particle& p : _particles) {
        p.timeLeft -= dt;
        if (p.timeLeft <= 0) continue;
        Vec2 radial = p.position - p.origin;
        const float distance = radial.length();
        radial = distance > 0 ? radial / distance : Vec2();
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel =
            _config.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizePerSec * dt);
        p.spin += p.spinPerSec * dt;
        p.color.r += p.colorPerSec.r * dt;
        p.color.g += p.colorPerSec.g * dt;
        p.color.b += p.colorPerSec.b * dt;
        p.color.a += p.colorPerSec.a * dt;
    }
    const auto dead = std::remove_if(_particles.begin(), _particles.end(),
                                     [](const Particle& p) { return p.timeLeft <= 0; });
    liveParticles() -= size_t(_particles.end() - dead);
    _particles.erase(dead, _particles.end());
}

// --- drawing ------------------------------------------------------------------------------------

void ParticleSystem::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    // Particles are kept in the parent's coordinates, so they are drawn through its transform.
    _parentToWorld = parentToWorld;
    Node::visit(renderer, parentToWorld);
}

// The transform passed in is ignored because particles took on the node's own placement at birth;
// using it would apply that twice.
void ParticleSystem::draw(Renderer* renderer, const AffineTransform&) {
    if (_particles.empty() || !renderer) return;
    const Size pictureSize = _texture->getContentSize();
    const Size glSize = _texture->getGlSize();
    const float opacity = getDisplayedOpacity() / 255.0f;
    std::vector<Quad> quads;
    quads.reserve(_particles.size());
    for (const Particle& p : _particles) {
        // The particle's square: centred on it, turned by its spin (counter-clockwise).
        const float radians = p.spin * kDegreesToRadians;
        const float c = std::cos(radians), s = std::sin(radians);
        const AffineTransform local{c, s, -s, c, p.position.x, p.position.y};
        const float half = p.size / 2;
        const float alpha = std::clamp(p.color.a, 0.0f, 1.0f) * opacity;
        // Colour is multiplied by alpha before conversion: (1, 0.5, 0) at alpha 0.5 becomes the
        // bytes 128, 64, 0, 128.
        const Color4B color(toByte(p.color.r * alpha), toByte(p.color.g * alpha),
                            toByte(p.color.b * alpha), toByte(alpha));
        Rect localRect(-half, -half, p.size, p.size);
        Rect texRect(Vec2(0, 0), pictureSize);
        if (!_texture->placeQuad(localRect, texRect)) continue;
        quads.push_back(
            Renderer::makeQuad(_parentToWorld.concat(local), localRect, texRect, glSize, color));
    }
    // The count comes from quads, not particles, as particles for which placeQuad returned false
    // were skipped.
    renderer->drawQuads(_texture, quads.data(), quads.size(),
                        _additive ? BlendMode::ADDITIVE : BlendMode::NORMAL);
}

}  // namespace engine
