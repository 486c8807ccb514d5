#include "engine/render/Texture.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/AtlasIndex.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

/// One axis of `placeQuad`: the quad spans [local, local + localExtent] and shows
/// [tex, tex + texExtent] of the picture, of which only [stored, stored + storedExtent] exists.
bool clipAxis(float& local, float& localExtent, float& tex, float& texExtent, float stored,
              float storedExtent) {
    if (texExtent == 0) return false;
    float from = (stored - tex) / texExtent, to = (stored + storedExtent - tex) / texExtent;
    if (from > to) std::swap(from, to);
    from = std::max(from, 0.0f);
    to = std::min(to, 1.0f);
    if (to <= from) return false;
    local += from * localExtent;
    localExtent *= to - from;
    tex += from * texExtent;
    texExtent *= to - from;
    return true;
}

}  // namespace

Texture* Texture::createWithImage(Image image) {
    if (image.isEmpty()) return nullptr;
    return createAutoreleased<Texture>([&](Texture* texture) {
        texture->_size = Size(float(image.getWidth()), float(image.getHeight()));
        texture->_opaque = image.isOpaque();
        texture->_image = std::move(image);
        return true;
    });
}

Texture* Texture::createInAtlas(Texture* page, const AtlasFrame& frame) {
    if (!page) return nullptr;
    return createAutoreleased<Texture>([&](Texture* texture) {
        assignRetained(texture->_page, page);
        texture->_size = frame.originalSize;
        texture->_opaque = frame.opaque;
        texture->_pageRect = frame.rect;
        texture->_trimOffset = frame.trimOffset;
        return true;
    });
}

Texture::~Texture() {
    if (_page) _page->release();
    // A name of an earlier context died with that context.
    if (_glName && SDL_GL_GetCurrentContext() &&
        _glGeneration == Renderer::getInstance()->getGlGeneration()) {
        glDeleteTextures(1, &_glName);
    }
}

Size Texture::getGlSize() const {
    return _page ? _page->getGlSize() : _size;
}

bool Texture::placeQuad(Rect& localRect, Rect& texRect) const {
    if (!_page) return true;
    // The quad's y runs up, the picture's rows down: its top edge shows the rect's min y.
    float top = localRect.getMaxY(), down = -localRect.size.height;
    if (!clipAxis(localRect.origin.x, localRect.size.width, texRect.origin.x, texRect.size.width,
                  _trimOffset.x, _pageRect.size.width) ||
        !clipAxis(top, down, texRect.origin.y, texRect.size.height, _trimOffset.y,
                  _pageRect.size.height)) {
        return false;
    }
    localRect.origin.y = top + down;
    localRect.size.height = -down;
    texRect.origin += _pageRect.origin - _trimOffset;
    return true;
}

unsigned Texture::getGlName() {
    if (_page) return _page->getGlName();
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
    renderer->forgetBoundTexture();
    return _glName;
}

}  // namespace engine
