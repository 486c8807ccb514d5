/*
 * Draws nodes into an off-screen framebuffer backed by a texture and reads the result back as a
 * picture or a PNG. The GL objects are made only when drawing or reading first needs them, and
 * carry the renderer's GL generation, so names from a released context are never reused. begin
 * pushes the framebuffer on the shared Renderer, visit queues nodes there, and end pops it, which
 * draws what is still queued. Outside that pair visit does nothing. Reading and saving work
 * without the pair.
 */
#include "engine/render/RenderTarget.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {
// WebGL 1's joint attachment point (core there, and in ES 3; the ES 2 headers lack it).
constexpr GLenum kDepthStencilAttachment = 0x821A;
}  // namespace

// The tests run in order, so a WebGL context gets the joint attachment even if it also lists the
// packed extension. Null strings match nothing and give Separate.
RenderTarget::DepthStencil RenderTarget::chooseDepthStencil(const char* glVersion,
                                                            const char* glExtensions) {
    if (glVersion && std::strstr(glVersion, "WebGL")) return DepthStencil::WebGl;
    if (glExtensions && std::strstr(glExtensions, "GL_OES_packed_depth_stencil"))
        return DepthStencil::Packed;
    return DepthStencil::Separate;
}

RenderTarget* RenderTarget::create(int width, int height, bool withDepthStencil) {
    if (width < 1 || height < 1) {
        Log::warn("cannot make a render target of %d x %d pixels", width, height);
        return nullptr;
    }
    // The initialiser only stores the settings; the GL objects wait for ensureFramebuffer.
    return createAutoreleased<RenderTarget>([&](RenderTarget* target) {
        target->_width = width;
        target->_height = height;
        target->_withDepthStencil = withDepthStencil;
        return true;
    });
}

RenderTarget::~RenderTarget() {
    // Destroyed between begin and end, the target must still leave the renderer's stack, or
    // drawing would go on into a framebuffer deleted below.
    if (_begun) end();
    deleteGlObjects();
}

void RenderTarget::deleteGlObjects() {
    // In a later generation the same numbers may name other objects, so only names of the current
    // one are deleted. The fields are zeroed either way. GL ignores name 0, so a partly made set
    // is fine here.
    if (_glGeneration == Renderer::getInstance()->getGlGeneration() && SDL_GL_GetCurrentContext()) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(1, &_colorTexture);
        glDeleteRenderbuffers(2, _depthStencil);
    }
    _framebuffer = _colorTexture = 0;
    _depthStencil[0] = _depthStencil[1] = 0;
}

void RenderTarget::attachDepthStencil() {
    const DepthStencil kind =
        chooseDepthStencil(reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                           reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
    const bool separate = kind == DepthStencil::Separate;
    // With a shared buffer the second name stays 0.
    glGenRenderbuffers(separate ? 2 : 1, _depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil[0]);
    const GLenum format = kind == DepthStencil::WebGl    ? GL_DEPTH_STENCIL_OES
                          : kind == DepthStencil::Packed ? GL_DEPTH24_STENCIL8_OES
                                                         : GL_DEPTH_COMPONENT16;
    glRenderbufferStorage(GL_RENDERBUFFER, format, _width, _height);
    if (kind == DepthStencil::WebGl) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, kDepthStencilAttachment, GL_RENDERBUFFER,
                                  _depthStencil[0]);
        return;
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              _depthStencil[0]);
    if (separate) {
        glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, _width, _height);
    }
    // The packed buffer is attached a second time here; separate buffers attach their own stencil.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              _depthStencil[separate ? 1 : 0]);
}

bool RenderTarget::ensureFramebuffer() {
    Renderer* renderer = Renderer::getInstance();
    if (_framebuffer && _glGeneration == renderer->getGlGeneration()) return true;
    if (!renderer->ensureGlReady()) return false;
    _glGeneration = renderer->getGlGeneration();
    // The binding is put back below: pushFramebuffer reads it to know where to return, and
    // newImage may run while another target is being drawn.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);

    glGenTextures(1, &_colorTexture);
    glBindTexture(GL_TEXTURE_2D, _colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The bind above went past the renderer's record of the bound texture; without this a later
    // batch could skip its own bind and sample this one.
    renderer->forgetBoundTexture();
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTexture, 0);
    if (_withDepthStencil) attachDepthStencil();
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // The objects are deleted on failure, so the next call tries again from nothing.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::warn("render target of %d x %d is not usable (GL status 0x%x)", _width, _height,
                  status);
        deleteGlObjects();
        return false;
    }
    return true;
}

void RenderTarget::begin() {
    // A second begin does nothing and needs no end of its own. When the framebuffer cannot be
    // made, _begun stays false and visit and end do nothing too.
    if (_begun || !ensureFramebuffer()) return;
    Renderer* renderer = Renderer::getInstance();
    renderer->pushFramebuffer(_framebuffer,
                              Size(static_cast<float>(_width), static_cast<float>(_height)));
    renderer->clear(Color4F{0, 0, 0, 0});
    _begun = true;
}

void RenderTarget::visit(Node* node) {
    if (!_begun || !node) return;
    // The parent's transform puts the node where it stands in its own tree: at (10, 5) in an
    // unscaled parent at (100, 0) it is drawn at (110, 5).
    Node* parent = node->getParent();
    node->visit(Renderer::getInstance(),
                parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY);
}

void RenderTarget::end() {
    if (!_begun) return;
    // The pop reports whether clipping was refused while this target was current; the flag keeps
    // that to one line a target.
    if (Renderer::getInstance()->popFramebuffer() && !_reportedNoStencil) {
        Log::warn(
            "render target of %d x %d has no stencil buffer: its clipping nodes are not "
            "drawn (make it with depth and stencil)",
            _width, _height);
        _reportedNoStencil = true;
    }
    _begun = false;
}

Image RenderTarget::newImage() {
    // readPixels flushes first, so this also works between begin and end and includes the quads
    // queued so far.
    if (!ensureFramebuffer()) return Image();
    return Renderer::getInstance()->readPixels(_framebuffer, _width, _height);
}

bool RenderTarget::saveToFile(const std::string& fileName) {
    return saveToFile(newImage(), fileName);
}

bool RenderTarget::saveToFile(const Image& image, const std::string& fileName) {
    Files* files = Files::getInstance();
    const std::string fullPath = files->getWritablePath() + fileName;
    if (image.isEmpty()) {
        Log::warn("cannot save render target as %s: nothing was drawn", fullPath.c_str());
        return false;
    }
    std::string reason;
    const std::string bytes = image.encodePng(&reason);
    // A failed encoding skips the write, so an existing file is left as it was.
    if (reason.empty() && !files->writeFileAtomically(fullPath, bytes))
        reason = std::strerror(errno);
    if (!reason.empty()) Log::warn("cannot save picture %s: %s", fullPath.c_str(), reason.c_str());
    return reason.empty();  // the write is traced by the file layer
}

}  // namespace engine
