#include "engine/render/Renderer.h"

// [SECTION] shaders and vertex layout
// [SECTION] set-up
// [SECTION] frames
// [SECTION] quads
// [SECTION] clipping
// [SECTION] targets

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

// --- shaders and vertex layout ------------------------------------------------------------------

struct Renderer::Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

namespace {

/// Quads per draw call at most: 4 vertices each must fit 16-bit indices.
constexpr size_t kMaxQuadsPerBatch = 16384 - 1;
constexpr unsigned kStencilLevels = 8;

enum Attribute : GLuint { POSITION = 0, TEXCOORD = 1, COLOR = 2 };

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

/// Index 0: plain drawing; index 1: stencil marking that skips faint fragments.
const char* const kFragmentShaders[2] = {R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }
)",
                                         R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color;
}
)"};

GLuint compileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Log::print("shader does not compile: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint linkProgram(const char* fragmentSource) {
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) return 0;
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, POSITION, "a_position");
    glBindAttribLocation(program, TEXCOORD, "a_texCoord");
    glBindAttribLocation(program, COLOR, "a_color");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::print("shader program does not link");
        glDeleteProgram(program);
        return 0;
    }
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    return program;
}

uint8_t unpremultiplied(uint8_t channel, uint8_t alpha) {
    return static_cast<uint8_t>(std::min(255u, (channel * 255u + alpha / 2u) / alpha));
}

}  // namespace

// --- set-up -------------------------------------------------------------------------------------

Renderer* Renderer::getInstance() {
    static Renderer instance;
    return &instance;
}

void Renderer::install() {
    Director::getInstance()->setSceneDrawer([](Scene* scene) {
        Renderer* renderer = Renderer::getInstance();
        renderer->drawScene(scene, !renderer->_framesUnseen);
    });
}

bool Renderer::ensureGlReady() {
    if (_glReady) return true;
    if (!SDL_GL_GetCurrentContext()) {
        if (!_reportedNoContext) Log::print("no GL context: nothing is drawn");
        _reportedNoContext = true;
        return false;
    }
    _glReady = createGlResources();
    return _glReady;
}

bool Renderer::createGlResources() {
    for (int i = 0; i < 2; ++i) _programs[i] = linkProgram(kFragmentShaders[i]);
    if (!_programs[0] || !_programs[1]) return false;

    std::vector<uint16_t> indices(kMaxQuadsPerBatch * 6);
    for (size_t q = 0; q < kMaxQuadsPerBatch; ++q) {
        const uint16_t base = static_cast<uint16_t>(q * 4);
        const uint16_t corners[6] = {0, 1, 2, 2, 1, 3};
        for (int k = 0; k < 6; ++k) indices[q * 6 + k] = base + corners[k];
    }
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &_vertexBuffer);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    return true;
}

void Renderer::releaseGlResources() {
    _vertices.clear();
    if (_glReady && SDL_GL_GetCurrentContext()) {
        for (GLuint& program : _programs) glDeleteProgram(program);
        glDeleteBuffers(1, &_vertexBuffer);
        glDeleteBuffers(1, &_indexBuffer);
        glDeleteTextures(1, &_whiteTexture);
    }
    _programs[0] = _programs[1] = 0;
    _vertexBuffer = _indexBuffer = _whiteTexture = 0;
    _glReady = false;
    _reportedNoContext = false;
    _stencil.clear();
    _targets.clear();
    _maskingStencil = false;
    ++_generation;
}

// --- frames -------------------------------------------------------------------------------------

Size Renderer::getWindowPixelSize() const {
    if (_windowPixels.width > 0 && _windowPixels.height > 0) return _windowPixels;
    return Director::getInstance()->getFrameSize();
}

void Renderer::setView(const Rect& view) {
    flush();
    _view = view;
}

void Renderer::clear(const Color4F& color) {
    if (!ensureGlReady()) return;
    flush();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(1);
    glClearStencil(0);
    if (isDrawingPixels())
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::drawScene(Scene* scene, bool rasterised) {
    if (!scene || !ensureGlReady()) return;
    _rasterising = rasterised;
    Director* director = Director::getInstance();
    const Size pixels = getWindowPixelSize();
    _targets.clear();
    _stencil.clear();
    _maskingStencil = false;
    _current = RenderStats();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _stencilBits = -1;
    _clipRefused = false;
    glViewport(0, 0, static_cast<GLsizei>(pixels.width), static_cast<GLsizei>(pixels.height));
    _viewportPixels = pixels;
    setView(Rect(director->getVisibleOrigin(), director->getVisibleSize()));
    applyStencilTest();
    clear(Color4F{0, 0, 0, 1});
    scene->visit(this, AffineTransform::IDENTITY);
    flush();
    // Hand the frame to the driver now. A window's swap would, but headless (a pbuffer, whose
    // swap does nothing) or in a test that never swaps, the software driver would otherwise
    // keep every frame's binned drawing and orphaned vertex buffers, growing without bound.
    glFlush();
    _rasterising = true;
    if (_clipRefused && !_reportedWindowWithoutStencil) {
        Log::print("the window has no stencil buffer: clipping nodes are not drawn");
        _reportedWindowWithoutStencil = true;
    }
    _lastFrame = _current;
}

Image Renderer::readWindowPixels() {
    const Size pixels = getWindowPixelSize();
    return readPixels(0, static_cast<int>(pixels.width), static_cast<int>(pixels.height));
}

Image Renderer::readPixels(unsigned framebuffer, int width, int height) {
    if (width <= 0 || height <= 0 || !ensureGlReady()) return Image();
    flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    Image image(width, height);
    std::vector<uint8_t>& pixels = image.getPixels();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));

    // GL's rows run bottom to top; the image's top to bottom.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(rowBytes);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = &pixels[y * rowBytes];
        uint8_t* bottom = &pixels[(height - 1 - y) * rowBytes];
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const uint8_t a = pixels[i + 3];
        if (a == 0 || a == 255) continue;
        for (size_t c = 0; c < 3; ++c) pixels[i + c] = unpremultiplied(pixels[i + c], a);
    }
    return image;
}

// --- quads --------------------------------------------------------------------------------------

Color4B Renderer::premultiply(const Color3B& color, unsigned char opacity) {
    auto scale = [opacity](unsigned char c) {
        return static_cast<unsigned char>((c * opacity + 127) / 255);
    };
    return Color4B(scale(color.r), scale(color.g), scale(color.b), opacity);
}

Quad Renderer::makeQuad(const AffineTransform& nodeToWorld, const Rect& localRect,
                        const Rect& texRect, const Size& texSize, const Color4B& color) {
    const float u0 = texRect.getMinX() / texSize.width, u1 = texRect.getMaxX() / texSize.width;
    // Texture rows start at the picture's top: the quad's top edge takes the rect's min y.
    const float vTop = texRect.getMinY() / texSize.height;
    const float vBottom = texRect.getMaxY() / texSize.height;
    const Vec2 local[4] = {{localRect.getMinX(), localRect.getMinY()},
                           {localRect.getMaxX(), localRect.getMinY()},
                           {localRect.getMinX(), localRect.getMaxY()},
                           {localRect.getMaxX(), localRect.getMaxY()}};
    const Vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u0, vTop}, {u1, vTop}};
    Quad quad;
    for (int i = 0; i < 4; ++i) quad.corners[i] = {nodeToWorld.apply(local[i]), uv[i], color};
    return quad;
}

void Renderer::drawQuad(Texture* texture, const Quad& quad, BlendMode blend) {
    drawQuads(texture, &quad, 1, blend);
}

void Renderer::drawQuads(Texture* texture, const Quad* quads, size_t count, BlendMode blend) {
    if (count == 0 || !ensureGlReady()) return;
    const unsigned glTexture = texture ? texture->getGlName() : _whiteTexture;
    if (!glTexture) return;
    const bool alphaTest = _maskingStencil && _alphaThreshold < 1;
    if (!_vertices.empty() &&
        (glTexture != _batchTexture || blend != _batchBlend || alphaTest != _batchAlphaTest)) {
        flush();
    }
    _batchTexture = glTexture;
    _batchBlend = blend;
    _batchAlphaTest = alphaTest;
    for (size_t q = 0; q < count; ++q) {
        if (_vertices.size() >= kMaxQuadsPerBatch * 4) flush();
        for (const QuadVertex& corner : quads[q].corners) {
            _vertices.push_back({corner.position.x, corner.position.y, corner.texCoord.x,
                                 corner.texCoord.y, corner.color.r, corner.color.g, corner.color.b,
                                 corner.color.a});
        }
    }
    _current.quads += static_cast<unsigned>(count);
}

void Renderer::flush() {
    if (_vertices.empty()) return;
    if (!ensureGlReady()) {
        _vertices.clear();
        return;
    }
    if (!isDrawingPixels()) {  // an unseen frame: counted, not drawn
        ++_current.drawCalls;
        _vertices.clear();
        return;
    }
    const GLuint program = _programs[_batchAlphaTest ? 1 : 0];
    glUseProgram(program);
    const float sx = 2 / _view.size.width, sy = 2 / _view.size.height;
    glUniform4f(glGetUniformLocation(program, "u_projection"), sx, sy, -1 - _view.origin.x * sx,
                -1 - _view.origin.y * sy);
    if (_batchAlphaTest)
        glUniform1f(glGetUniformLocation(program, "u_alphaThreshold"), _alphaThreshold);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _batchTexture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, _batchBlend == BlendMode::ADDITIVE ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);

    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, _vertices.size() * sizeof(Vertex), _vertices.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(POSITION);
    glEnableVertexAttribArray(TEXCOORD);
    glEnableVertexAttribArray(COLOR);
    glVertexAttribPointer(POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_vertices.size() / 4 * 6), GL_UNSIGNED_SHORT,
                   nullptr);
    ++_current.drawCalls;
    _vertices.clear();
}

// --- clipping -----------------------------------------------------------------------------------
// Each clipping level owns one stencil bit: level n marks bit n, and content is drawn where
// every active bit matches (set for a normal level, clear for an inverted one). A level
// clears its own bit before marking, so side-by-side clippers reuse the same bit.

Renderer::StencilStart Renderer::beginStencilMask(float alphaThreshold) {
    if (!ensureGlReady()) return StencilStart::NO_STENCIL;
    if (_stencilBits < 0) glGetIntegerv(GL_STENCIL_BITS, &_stencilBits);
    if (_stencilBits <= 0) {
        // Drawing the content anyway would pass for clipping that did not happen.
        _clipRefused = true;
        return StencilStart::NO_STENCIL;
    }
    if (_stencil.size() >= kStencilLevels) {
        Log::print("clipping nested deeper than %u levels is drawn unclipped", kStencilLevels);
        return StencilStart::TOO_DEEP;
    }
    flush();
    const unsigned bit = 1u << _stencil.size();
    _stencil.push_back({bit, false});
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    if (isDrawingPixels()) glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, bit, bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    _maskingStencil = true;
    _alphaThreshold = alphaThreshold;
    return StencilStart::MASKING;
}

void Renderer::endStencilMask(bool inverted) {
    flush();
    _maskingStencil = false;
    _alphaThreshold = 1;
    if (_stencil.empty()) return;
    _stencil.back().inverted = inverted;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    applyStencilTest();
}

void Renderer::popStencil() {
    flush();
    if (!_stencil.empty()) _stencil.pop_back();
    applyStencilTest();
}

void Renderer::applyStencilTest() {
    if (_stencil.empty()) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    unsigned mask = 0, ref = 0;
    for (const StencilLevel& level : _stencil) {
        mask |= level.bit;
        if (!level.inverted) ref |= level.bit;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
}

// --- targets ------------------------------------------------------------------------------------

void Renderer::pushFramebuffer(unsigned framebuffer, const Size& pixels) {
    if (!ensureGlReady()) return;
    flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    _targets.push_back({previous, _viewportPixels, _view, _stencil, _clipRefused});
    _stencil.clear();
    _clipRefused = false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    _stencilBits = -1;
    glViewport(0, 0, static_cast<GLsizei>(pixels.width), static_cast<GLsizei>(pixels.height));
    _viewportPixels = pixels;
    setView(Rect(Vec2(0, 0), pixels));
    applyStencilTest();
}

bool Renderer::popFramebuffer() {
    if (_targets.empty()) return false;
    flush();
    const bool refused = _clipRefused;
    const Target target = _targets.back();
    _targets.pop_back();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target.framebuffer));
    _stencilBits = -1;
    _clipRefused = target.clipRefused;
    glViewport(0, 0, static_cast<GLsizei>(target.pixels.width),
               static_cast<GLsizei>(target.pixels.height));
    _viewportPixels = target.pixels;
    setView(target.view);
    _stencil = target.stencil;
    applyStencilTest();
    return refused;
}

}  // namespace engine
