#pragma once

namespace engine {

/// How a batch is blended: not at all (opaque pictures), or one of the blend modes.
enum class BlendState { OFF, NORMAL, ADDITIVE };

/// The GL state the renderer last set in the current context, so a draw sets only what
/// changed. `forget` after anything else may have changed it (a new context, a texture upload).
class GlStateCache {
public:
    void useProgram(unsigned program);
    void bindTexture(unsigned texture);
    void setBlend(BlendState blend);
    void bindArrayBuffer(unsigned buffer);
    /// The texture binding changed behind the cache's back.
    void forgetTexture() { _texture = kUnknown; }
    /// Everything may have changed.
    void forget();

private:
    static constexpr unsigned kUnknown = ~0u;
    unsigned _program = kUnknown;
    unsigned _texture = kUnknown;
    unsigned _arrayBuffer = kUnknown;
    int _blend = -1;
};

}  // namespace engine
