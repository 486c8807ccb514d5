/*
 * Remembers the last program, texture, buffer and blend state, and skips the GL call when the same
 * value is asked for again.
 */
#include "engine/render/GlStateCache.h"

#include <GLES2/gl2.h>

namespace engine {

void GlStateCache::useProgram(unsigned program) {
    if (program == _program) return;
    glUseProgram(program);
    _program = program;
}

void GlStateCache::bindTexture(unsigned texture) {
    if (texture == _texture) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    _texture = texture;
}

void GlStateCache::setBlend(BlendState blend) {
    const int wanted = static_cast<int>(blend);
    if (wanted == _blend) return;
    if (blend == BlendState::OFF) {
        glDisable(GL_BLEND);
    } else {
        // Going between NORMAL and ADDITIVE changes only the blend function; blending is enabled
        // just from OFF or unknown (-1).
        if (_blend < 0 || _blend == static_cast<int>(BlendState::OFF)) glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, blend == BlendState::ADDITIVE ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    _blend = wanted;
}

void GlStateCache::bindArrayBuffer(unsigned buffer) {
    if (buffer == _arrayBuffer) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    _arrayBuffer = buffer;
}

void GlStateCache::forget() {
    // Zero would not do as the unknown mark, because it is a valid name that unbinds.
    _program = _texture = _arrayBuffer = kUnknown;
    _blend = -1;
}

}  // namespace engine
