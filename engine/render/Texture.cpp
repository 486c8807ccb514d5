#include "engine/render/Texture.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

Texture* Texture::createWithImage(Image image) {
    if (image.isEmpty()) return nullptr;
    return createAutoreleased<Texture>([&](Texture* texture) {
        texture->_image = std::move(image);
        return true;
    });
}

Texture::~Texture() {
    // A name of an earlier context died with that context.
    if (_glName && SDL_GL_GetCurrentContext() &&
        _glGeneration == Renderer::getInstance()->getGlGeneration()) {
        glDeleteTextures(1, &_glName);
    }
}

Size Texture::getContentSize() const {
    return Size(static_cast<float>(_image.getWidth()), static_cast<float>(_image.getHeight()));
}

unsigned Texture::getGlName() {
    Renderer* renderer = Renderer::getInstance();
    if (_glName && _glGeneration == renderer->getGlGeneration()) return _glName;
    if (!renderer->ensureGlReady()) return 0;
    // Premultiply on upload: the renderer blends with (one, one minus source alpha).
    std::vector<uint8_t> pixels = _image.getPixels();
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        for (size_t c = 0; c < 3; ++c) pixels[i + c] = (pixels[i + c] * a + 127) / 255;
    }
    glGenTextures(1, &_glName);
    glBindTexture(GL_TEXTURE_2D, _glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _image.getWidth(), _image.getHeight(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _glGeneration = renderer->getGlGeneration();
    return _glName;
}

}  // namespace engine
