#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/particles/ParticleConfig.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

/// An emitter of small pictures, set up from a description file (docs/particle-format.md).
///
/// Particles are born at the system's origin, aimed by its rotation and scale, and from then
/// on live in the coordinates of the system's parent: they move with the parent, but not with
/// later moves of the system itself. Gravity and the other accelerations act in the parent's
/// coordinates too. The simulation is a callback scheduled every frame on the node, so it
/// pauses while the node is off the running scene. All quads of one system go to the renderer
/// as one batch (one draw call).
class ParticleSystem : public Node {
public:
    /// One live particle, in the parent's coordinates.
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Vec2 origin;  // the emitter's position at birth: centre of the radial accelerations
        float radialAccel;
        float tangentialAccel;
        float timeLeft;
        float size, sizePerSec;
        float spin, spinPerSec;  // degrees, counter-clockwise
        Color4F color, colorPerSec;
    };

    /// A missing or broken file logs one line and gives an empty system that is finished
    /// from the start (and removes itself at its first frame when set to).
    static ParticleSystem* create(const std::string& file);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    ~ParticleSystem() override;

    /// Seeds the generator every later system takes its own seed from (--seed of the shell).
    static void setRandomSeed(unsigned seed);
    /// Particles alive in all systems together at most: births beyond are dropped (with one
    /// line a process), so that no description, however endless, slows the frames down.
    static constexpr size_t kMaxLiveParticles = 5000;
    static size_t getLiveParticleCount();

    const ParticleConfig& getConfig() const { return _config; }
    /// True while the system emits (until its duration has passed or it was stopped).
    bool isActive() const { return _active; }
    /// Stops emitting; live particles play out.
    void stopSystem();
    /// Drops every particle and starts emitting again from time 0.
    void resetSystem();
    /// Once finished (not active, no particle left) the system removes itself from its
    /// parent, with clean-up.
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    void setBlendAdditive(bool additive) { _additive = additive; }
    bool isBlendAdditive() const { return _additive; }
    Texture* getTexture() const { return _texture; }

    size_t getParticleCount() const { return _particles.size(); }
    const std::vector<Particle>& getParticles() const { return _particles; }

    /// Advances the simulation by `dt` seconds (the scheduled callback calls it every frame).
    void update(float dt);

    void onEnter() override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    bool initWithConfig(const ParticleConfig& config);
    void emit(float seconds);
    void addParticle();
    void advanceParticles(float dt);
    float pick(const Ranged& range);
    Color4F pickColor(const Color4F& value, const Color4F& variance);

    ParticleConfig _config;
    std::vector<Particle> _particles;
    std::mt19937 _random;
    Texture* _texture = nullptr;
    bool _active = true;
    bool _additive = false;
    bool _autoRemoveOnFinish = false;
    double _elapsed = 0;
    double _emitCounter = 0;
    AffineTransform _parentToWorld;
};

}  // namespace engine
