/*
 * Collects textured quads into a few open batches and sends them to GL in as few draw calls as
 * their overlaps allow. Batches read the view, stencil and target state only when they are drawn,
 * so whatever changes that state flushes first. Every step of a frame is also appended to a byte
 * record; comparing it with the record of the last drawn frame tells whether the window needs
 * drawing again. The director calls in through the drawer set by install, and nodes then queue
 * quads while the scene is visited. GL objects are made on first use and dropped together, which
 * starts a new generation.
 */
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
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

// --- shaders and vertex layout ------------------------------------------------------------------

struct Renderer::Vertex {
    // Four floats and four bytes make 20 bytes without padding. drawBatch copies them raw into the
    // frame's record, where padding of undefined content would make equal frames differ.
    float x, y, u, v;
    uint8_t r, g, b, a;
};

namespace {

/// Quads per draw call at most: 4 vertices each must fit 16-bit indices.
constexpr size_t kMaxQuadsPerBatch = 16384 - 1;
/// Open batches at most: a quad looks for a batch to join among these.
constexpr size_t kMaxOpenBatches = 8;
// Each nested clipping level takes one bit, and a stencil buffer has 8 bits.
constexpr unsigned kStencilLevels = 8;

/// What each step of a frame's record starts with.
enum RecordStep : uint32_t {
    FRAME,
    CLEAR,
    DRAW,
    STENCIL_BEGIN,
    STENCIL_END,
    STENCIL_POP,
    TARGET_PUSH,
    TARGET_POP
};

// The same locations in every program, so the arrays enabled once serve them all.
enum Attribute : GLuint { POSITION = 0, TEXCOORD = 1, COLOR = 2 };

// u_projection holds the scale in xy and the offset in zw, which is all a view without rotation
// needs.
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

/// Index 0: tinted drawing; 1: stencil marking that skips faint fragments; 2: untinted drawing
/// (every vertex white), one multiplication less for every pixel.
// One a Renderer::ProgramKind, in its order.
const char* const kFragmentShaders[] = {R"(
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
)",
                                        R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }
)"};

// Gives 0 after logging GL's message, which is cut to the 511 characters that fit.
GLuint compileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Log::warn("shader does not compile: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

/// Times the GL calls of drawing into the frame's statistics.
class DriverTimer {
public:
    explicit DriverTimer(RenderStats& stats)
        : _stats(stats), _start(std::chrono::steady_clock::now()) {}
    // Adding in the destructor counts early returns as well.
    ~DriverTimer() {
        _stats.driverSec +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    RenderStats& _stats;
    std::chrono::steady_clock::time_point _start;
};

GLuint linkProgram(const char* fragmentSource) {
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) return 0;
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations take effect at linking, so they are bound before it.
    glBindAttribLocation(program, POSITION, "a_position");
    glBindAttribLocation(program, TEXCOORD, "a_texCoord");
    glBindAttribLocation(program, COLOR, "a_color");
    glLinkProgram(program);
    // An attached shader is only marked here; it goes when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::warn("shader program does not link");
        glDeleteProgram(program);
        return 0;
    }
    // glUniform1i sets the current program, so this one must be in use. It stays current, which is
    // why programOf forgets the cached state afterwards.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    return program;
}

Rect unite(const Rect& a, const Rect& b) {
    const float minX = std::min(a.getMinX(), b.getMinX()),
                minY = std::min(a.getMinY(), b.getMinY());
    return Rect(minX, minY, std::max(a.getMaxX(), b.getMaxX()) - minX,
                std::max(a.getMaxY(), b.getMaxY()) - minY);
}

/// Boxes that share more than an edge.
bool overlaps(const Rect& a, const Rect& b) {
    // The comparisons are strict: boxes from 0 to 10 and from 10 to 20 do not overlap, so
    // neighbouring tiles do not keep each other from being batched.
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Alpha must not be 0. Half of it is added to round to nearest: channel 64 at alpha 128 gives
// (16320 + 64) / 128 = 128. The limit catches a channel above its alpha, as 130 at alpha 128 would
// give 259.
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
    // Textures are tidied on both sides of a new screen's drawing: unused ones go before it, while
    // those the screen does not show are known only once it has been drawn under its new number.
    Director::getInstance()->setSceneDrawer([](Scene* scene) {
        Renderer* renderer = Renderer::getInstance();
        TextureCache* cache = TextureCache::getInstance();
        const bool newScreen = scene != renderer->_drawnScene;
        // The screen before is gone by now: its pictures (and their pages) need not stay.
        if (newScreen) {
            cache->removeUnusedTextures();
            ++renderer->_screenNumber;
        }
        renderer->_drawnScene = scene;
        // An unseen frame still visits the scene but puts no pixels in the window.
        if (renderer->_framesUnseen)
            renderer->drawScene(scene, false);
        else if (renderer->_skipsUnchangedFrames)
            renderer->drawSceneIfChanged(scene);
        else
            renderer->drawScene(scene);
        // A screen still held under this one (pushed over) is not shown: what its pictures
        // hold is read again from their files when it shows again.
        if (newScreen) cache->unloadTexturesNotDrawnIn(renderer->_screenNumber);
    });
}

bool Renderer::ensureGlReady() {
    if (_glReady) return true;
    if (!SDL_GL_GetCurrentContext()) {
        // Logged once until releaseGlResources resets the flag; the context itself is looked for
        // again at every call.
        if (!_reportedNoContext) Log::warn("no GL context: nothing is drawn");
        _reportedNoContext = true;
        return false;
    }
    _glReady = createGlResources();
    return _glReady;
}

Renderer::Program& Renderer::programOf(ProgramKind kind) {
    Program& program = _programs[kind];
    // Linked on first use: a screen without clipping never compiles the stencil's program.
    if (!program.tried) {
        // Set before linking, so a program that fails is logged once and not tried again for each
        // batch.
        program.tried = true;
        program.name = linkProgram(kFragmentShaders[kind]);
        _glState.forget();  // linking made it the current program
        if (!program.name) return program;
        program.projection = glGetUniformLocation(program.name, "u_projection");
        program.alphaThreshold = glGetUniformLocation(program.name, "u_alphaThreshold");
        // An empty view differs from any view in use, so the first draw uploads the projection.
        // Uniforms belong to their program, hence one remembered view for each.
        program.view = Rect();
    }
    return program;
}

bool Renderer::createGlResources() {
    _glState.forget();

    // The indices never change, so they are written once for the largest batch. 16383 quads use
    // vertices 0 to 65531, which fit 16 bits. Quad 2 starts at vertex 8 and gets 8, 9, 10 and 10,
    // 9, 11: two triangles over the corner order of makeQuad.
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
    // With no capacity, the first reserveVertexBytes makes the store.
    _vertexCapacity = _vertexOffset = 0;
    for (GLuint attribute : {POSITION, TEXCOORD, COLOR}) glEnableVertexAttribArray(attribute);

    // Quads without a picture sample this one white pixel, so plain colours go through the same
    // programs and batches as pictures.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    return true;
}

void Renderer::releaseGlResources() {
    _openBatches = 0;
    // Without a current context there is nothing to call GL on; the names below are forgotten all
    // the same.
    if (_glReady && SDL_GL_GetCurrentContext()) {
        for (Program& program : _programs) glDeleteProgram(program.name);
        glDeleteBuffers(1, &_vertexBuffer);
        glDeleteBuffers(1, &_indexBuffer);
        glDeleteTextures(1, &_whiteTexture);
    }
    // This also resets `tried`, so the programs are linked again in the next context.
    for (Program& program : _programs) program = Program();
    _vertexBuffer = _indexBuffer = _whiteTexture = 0;
    _vertexCapacity = _vertexOffset = 0;
    _glState.forget();
    _glReady = false;
    _reportedNoContext = false;
    _stencil.clear();
    _targets.clear();
    _maskingStencil = false;
    // -1 means not asked yet: the next clipping mask queries the bound framebuffer.
    _stencilBits = -1;
    // Render targets compare this number and make their framebuffers anew. It is also in each
    // frame's record, so the next frame cannot pass for unchanged.
    ++_generation;
}

// --- frames -------------------------------------------------------------------------------------

Size Renderer::getWindowPixelSize() const {
    if (_windowPixels.width > 0 && _windowPixels.height > 0) return _windowPixels;
    return Director::getInstance()->getFrameSize();
}

// In pixels, counted from the bottom left as glViewport does. Without an area set, the frame fills
// the window.
Rect Renderer::getWindowFrameArea() const {
    if (_windowFrameArea.size.width > 0 && _windowFrameArea.size.height > 0)
        return _windowFrameArea;
    return Rect(Vec2(0, 0), getWindowPixelSize());
}

// This does not flush, and quads still queued would be drawn with the new viewport;
// pushFramebuffer and popFramebuffer flush before calling it.
void Renderer::setViewport(const Rect& pixels) {
    glViewport(static_cast<GLint>(pixels.origin.x), static_cast<GLint>(pixels.origin.y),
               static_cast<GLsizei>(pixels.size.width), static_cast<GLsizei>(pixels.size.height));
    _viewport = pixels;
}

void Renderer::setView(const Rect& view) {
    // drawBatch reads the view when it draws, so quads queued under the old one must go out first.
    flush();
    _view = view;
}

void Renderer::clear(const Color4F& color) {
    if (!ensureGlReady()) return;
    flush();
    note({CLEAR, bitsOf(color.r), bitsOf(color.g), bitsOf(color.b), bitsOf(color.a)});
    DriverTimer timer(_current);
    // glClear obeys the colour mask, so every channel has to be writable for the clear to take
    // effect.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    if (isDrawingPixels()) glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::drawScene(Scene* scene, bool rasterised) {
    if (!scene || !ensureGlReady()) return;
    _rasterising = rasterised;
    Director* director = Director::getInstance();
    // Targets and clipping levels left open by an earlier frame are dropped, so each frame starts
    // on the window, unclipped.
    _targets.clear();
    _stencil.clear();
    _maskingStencil = false;
    _current = RenderStats();
    _record.clear();
    // The generation, frame area and window size open the record, so a new context or a resized
    // window counts as a change even when the quads are the same.
    note({FRAME, _generation});
    note(getWindowFrameArea());
    note(Rect(Vec2(0, 0), getWindowPixelSize()));
    // Whatever ran between frames may have changed GL state; a new frame starts a new store.
    _glState.forget();
    // An offset at the end of the store makes the next reservation allocate a fresh one.
    _vertexOffset = _vertexCapacity;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    for (GLuint attribute : {POSITION, TEXCOORD, COLOR}) glEnableVertexAttribArray(attribute);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The count belongs to the bound framebuffer, and that has just become the window's.
    _stencilBits = -1;
    _clipRefused = false;
    setViewport(getWindowFrameArea());
    setView(Rect(director->getVisibleOrigin(), director->getVisibleSize()));
    applyStencilTest();
    clear(Color4F{0, 0, 0, 1});  // the whole window: the bars beside the frame stay black
    scene->visit(this, AffineTransform::IDENTITY);
    flush();
    // Hand the frame to the driver now. A window's swap would, but headless (a pbuffer, whose
    // swap does nothing) or in a test that never swaps, the software driver would otherwise
    // keep every frame's binned drawing and orphaned vertex buffers, growing without bound.
    {
        // The block ends the timer here, so its time is in _current before that is copied to
        // _lastFrame.
        DriverTimer timer(_current);
        glFlush();
    }
    if (_rasterising) {
        _frameToShow = true;
        ++_windowFramesDrawn;
    }
    // A frame that is not rasterised sets this for itself only; drawing after it is back to
    // normal.
    _rasterising = true;
    if (_clipRefused && !_reportedWindowWithoutStencil) {
        Log::warn("the window has no stencil buffer: clipping nodes are not drawn");
        _reportedWindowWithoutStencil = true;
    }
    _lastFrame = _current;
}

// The picture is settled once two drawn frames in a row have equal records; from then on a frame
// is first only recorded. Take frames A, A, A, B, B, B: the first two are drawn, the third is
// skipped, the fourth is recorded, found different and drawn, the fifth is drawn and settles
// again, and the sixth is skipped. A change therefore visits the scene twice in one frame.
bool Renderer::drawSceneIfChanged(Scene* scene) {
    if (!_pictureSettled) {
        drawScene(scene);
        _pictureSettled = _record == _drawnRecord;
    } else {
        drawScene(scene, false);
        if (_record == _drawnRecord) return false;
        drawScene(scene);
        _pictureSettled = false;
    }
    // Swapping avoids a copy and keeps both buffers' memory; drawScene empties _record before it
    // writes.
    _drawnRecord.swap(_record);
    return true;
}

// The next frame is drawn without comparing first, and the one after it as well, since a frame's
// record cannot equal an empty one.
void Renderer::forgetWindowPicture() {
    _drawnRecord.clear();
    _pictureSettled = false;
}

// Reading resets the flag, so a drawn frame is reported once.
bool Renderer::takeFrameToShow() {
    const bool drawn = _frameToShow;
    _frameToShow = false;
    return drawn;
}

void Renderer::note(std::initializer_list<uint32_t> words) {
    for (uint32_t word : words) {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&word);
        _record.insert(_record.end(), bytes, bytes + sizeof word);
    }
}

void Renderer::note(const Rect& rect) {
    note({bitsOf(rect.origin.x), bitsOf(rect.origin.y), bitsOf(rect.size.width),
          bitsOf(rect.size.height)});
}

// Floats are compared by their bits. 0 and -0 then count as different, which costs a redraw but
// never hides a change.
uint32_t Renderer::bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

Image Renderer::readWindowPixels() {
    // Only the frame's area is read, without the bars beside it.
    const Rect area = getWindowFrameArea();
    return readPixels(0, static_cast<int>(area.size.width), static_cast<int>(area.size.height),
                      static_cast<int>(area.origin.x), static_cast<int>(area.origin.y));
}

Image Renderer::readPixels(unsigned framebuffer, int width, int height, int x, int y) {
    if (width <= 0 || height <= 0 || !ensureGlReady()) return Image();
    // The queued quads belong to the framebuffer bound now, so they are drawn before another is
    // bound.
    flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    Image image(width, height);
    std::vector<uint8_t>& pixels = image.getPixels();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));

    // GL's rows run bottom to top; the image's top to bottom.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(rowBytes);
    // Rows are swapped in pairs from the outside in: with 5 rows, 0 with 4 and 1 with 3, and the
    // middle one stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = &pixels[y * rowBytes];
        uint8_t* bottom = &pixels[(height - 1 - y) * rowBytes];
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    // Drawn colours are multiplied by their alpha, while an Image holds straight alpha. Alpha 0 is
    // left out because it would divide by zero, and 255 because nothing would change.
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
        // Adding 127 rounds to nearest: 200 at opacity 128 gives 25727 / 255 = 100. At opacity 255
        // the channel comes back unchanged.
        return static_cast<unsigned char>((c * opacity + 127) / 255);
    };
    return Color4B(scale(color.r), scale(color.g), scale(color.b), opacity);
}

// The corners run bottom left, bottom right, top left, top right, the order the index buffer
// relies on. texSize must not be 0 in either direction. A texRect from y 32 to 64 in a texture 128
// high gives vTop 0.25 and vBottom 0.5.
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
    // More quads than one batch holds are split in order: 40000 become 16383, 16383 and 7234.
    for (; count > kMaxQuadsPerBatch; quads += kMaxQuadsPerBatch, count -= kMaxQuadsPerBatch)
        drawQuads(texture, quads, kMaxQuadsPerBatch, blend);
    if (count == 0 || !ensureGlReady()) return;
    // No texture means plain colour through the white pixel; a texture without a GL name draws
    // nothing.
    const unsigned glTexture = texture ? texture->getGlName() : _whiteTexture;
    if (!glTexture) return;
    // The serial goes into the frame's record, so new pixels under the same GL name count as a
    // change.
    const unsigned uploadSerial = texture ? texture->getUploadSerial() : 0;
    // At a threshold of 1 the test would discard every fragment, so from there on the whole quad
    // marks the stencil.
    const bool alphaTest = _maskingStencil && _alphaThreshold < 1;
    fill(
        batchFor(glTexture, uploadSerial, classify(texture, quads, count, blend), alphaTest, count),
        quads, count);
}

// Needs at least one quad, as it reads the first corner; drawQuads returns earlier for none.
Renderer::QuadsLook Renderer::classify(Texture* texture, const Quad* quads, size_t count,
                                       BlendMode blend) {
    QuadsLook look;
    look.blend = blend == BlendMode::ADDITIVE ? BlendState::ADDITIVE : BlendState::NORMAL;
    // An opaque picture (or plain colour) at full opacity covers what is under it: blending
    // would change nothing but cost a read of every pixel.
    bool unblended = blend == BlendMode::NORMAL && (!texture || texture->isOpaque());
    look.white = true;
    // The box starts at a real corner: starting from an empty one at the origin would stretch it
    // to (0, 0) and block joins for no reason.
    look.box = Rect(quads[0].corners[0].position, Size());
    for (size_t q = 0; q < count; ++q) {
        for (const QuadVertex& corner : quads[q].corners) {
            unblended &= corner.color.a == 255;
            look.white &= corner.color == Color4B(255, 255, 255, 255);
            look.box = unite(look.box, Rect(corner.position, Size()));
        }
    }
    if (unblended) look.blend = BlendState::OFF;
    return look;
}

Renderer::Batch& Renderer::batchFor(unsigned texture, unsigned uploadSerial, const QuadsLook& look,
                                    bool alphaTest, size_t quads) {
    if (Batch* batch = joinableBatch(texture, look.blend, alphaTest, look.box, quads)) {
        // Blending an opaque quad changes nothing: a batch stays unblended only while all of its
        // quads are opaque, and untinted while all are white.
        if (batch->blend != look.blend) batch->blend = BlendState::NORMAL;
        batch->white &= look.white;
        batch->bounds = unite(batch->bounds, look.box);
        return *batch;
    }
    // With all batches open and none to join, everything queued is drawn to make room.
    if (_openBatches == kMaxOpenBatches) flush();
    // Batches are reused after a flush, so their vertex memory stays allocated and the list never
    // outgrows kMaxOpenBatches.
    if (_openBatches == _batches.size()) _batches.emplace_back();
    Batch& batch = _batches[_openBatches++];
    batch.texture = texture;
    batch.uploadSerial = uploadSerial;
    batch.blend = look.blend;
    batch.alphaTest = alphaTest;
    batch.white = look.white;
    batch.bounds = look.box;
    return batch;
}

// Keeps four vertices a quad in corner order; the shared index buffer and the quad counts in
// joinableBatch and drawBatch depend on it.
void Renderer::fill(Batch& batch, const Quad* quads, size_t count) {
    for (size_t q = 0; q < count; ++q) {
        for (const QuadVertex& corner : quads[q].corners) {
            batch.vertices.push_back({corner.position.x, corner.position.y, corner.texCoord.x,
                                      corner.texCoord.y, corner.color.r, corner.color.g,
                                      corner.color.b, corner.color.a});
        }
    }
    _current.quads += static_cast<unsigned>(count);
}

size_t Renderer::reserveVertexBytes(size_t bytes) {
    // Needs _vertexBuffer bound. Batches are laid one after another until one does not fit: with
    // 65536 bytes and an offset of 60000, a batch of 8000 gets a new store at offset 0 and the
    // next begins at 8000. The capacity never shrinks within a generation, and a batch larger than
    // it raises it.
    if (_vertexOffset + bytes > _vertexCapacity) {
        // A fresh store: the driver may still be reading the old one.
        _vertexCapacity = std::max({_vertexCapacity, bytes, size_t(64) * 1024});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr,
                     GL_STREAM_DRAW);
        _vertexOffset = 0;
    }
    const size_t offset = _vertexOffset;
    _vertexOffset += bytes;
    return offset;
}

Renderer::Batch* Renderer::joinableBatch(unsigned texture, BlendState blend, bool alphaTest,
                                         const Rect& box, size_t quads) {
    const auto compatible = [&](const Batch& b) {
        // Marking with and without the alpha test needs different programs, so the two never mix.
        if (b.texture != texture || b.alphaTest != alphaTest) return false;
        if (b.blend == blend) return true;
        // Opaque and normal quads can share a batch because batchFor then turns blending on for
        // all of it. Additive quads join only additive ones.
        const bool opaqueAndNormal = (b.blend == BlendState::OFF && blend == BlendState::NORMAL) ||
                                     (b.blend == BlendState::NORMAL && blend == BlendState::OFF);
        return opaqueAndNormal;
    };
    // From the newest batch back: the quad may join an earlier one only when it overlaps
    // nothing of the batches it would move ahead of.
    for (size_t i = _openBatches; i-- > 0;) {
        // Say batch A uses texture 1 and the newer B texture 2. A quad with texture 1 clear of B
        // joins A and is drawn before B. If it touches B, joining would put it underneath, so it
        // gets a batch of its own. The newest compatible batch settles the search, even when it is
        // full.
        Batch& b = _batches[i];
        if (compatible(b)) return b.vertices.size() / 4 + quads <= kMaxQuadsPerBatch ? &b : nullptr;
        if (overlaps(b.bounds, box)) return nullptr;
    }
    return nullptr;
}

void Renderer::flush() {
    if (_openBatches == 0) return;
    // Without GL the queued quads are dropped, so they do not pile up.
    const bool ready = ensureGlReady();
    for (size_t i = 0; i < _openBatches; ++i) {
        if (ready) drawBatch(_batches[i]);
        _batches[i].vertices.clear();
    }
    _openBatches = 0;
}

Renderer::ProgramKind Renderer::programFor(const Batch& batch) {
    // The alpha test comes first: a white batch that marks the stencil still has to discard faint
    // fragments.
    if (batch.alphaTest) return ALPHA_TEST_PROGRAM;
    return batch.white ? UNTINTED_PROGRAM : TINTED_PROGRAM;
}

void Renderer::drawBatch(Batch& batch) {
    // Everything that decides the batch's pixels goes into the record, down to the raw vertices,
    // before the unseen frame leaves below. A frame recorded only and the same frame drawn thus
    // give equal records.
    note({DRAW, uint32_t(programFor(batch)), batch.texture, batch.uploadSerial,
          uint32_t(batch.blend), bitsOf(batch.alphaTest ? _alphaThreshold : 1),
          uint32_t(batch.vertices.size())});
    note(_view);
    const uint8_t* vertices = reinterpret_cast<const uint8_t*>(batch.vertices.data());
    _record.insert(_record.end(), vertices, vertices + batch.vertices.size() * sizeof(Vertex));
    if (!isDrawingPixels()) {  // an unseen frame: counted, not drawn
        ++_current.drawCalls;
        return;
    }
    DriverTimer timer(_current);
    Program& program = programOf(programFor(batch));
    if (!program.name) return;  // said when it failed
    _glState.useProgram(program.name);
    // Maps the view to GL's -1 to 1. A view 800 wide from x = 100 has sx = 0.0025 and offset
    // -1.25, so x = 100 lands on -1 and x = 900 on 1. The uniform is set on the current program,
    // so useProgram comes before this.
    if (program.view != _view) {
        const float sx = 2 / _view.size.width, sy = 2 / _view.size.height;
        glUniform4f(program.projection, sx, sy, -1 - _view.origin.x * sx, -1 - _view.origin.y * sy);
        program.view = _view;
    }
    if (batch.alphaTest) glUniform1f(program.alphaThreshold, _alphaThreshold);
    _glState.bindTexture(batch.texture);
    _glState.setBlend(batch.blend);

    // reserveVertexBytes and the upload act on the bound array buffer, so the bind comes first.
    _glState.bindArrayBuffer(_vertexBuffer);
    const size_t bytes = batch.vertices.size() * sizeof(Vertex);
    const size_t offset = reserveVertexBytes(bytes);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                    batch.vertices.data());
    auto at = [offset](size_t member) { return reinterpret_cast<void*>(offset + member); };
    // The indices always count from 0, so the batch's place in the store goes into these pointers,
    // which are set again for each batch.
    glVertexAttribPointer(POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
    glVertexAttribPointer(TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
    // GL_TRUE scales the colour bytes to 0 to 1, so 255 arrives as 1.0.
    glVertexAttribPointer(COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          at(offsetof(Vertex, r)));
    // Four vertices make six indices: 40 vertices are 10 quads and 60 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.vertices.size() / 4 * 6),
                   GL_UNSIGNED_SHORT, nullptr);
    ++_current.drawCalls;
}

// --- clipping -----------------------------------------------------------------------------------
// Each clipping level owns one stencil bit: level n marks bit n, and content is drawn where
// every active bit matches (set for a normal level, clear for an inverted one). A level
// clears its own bit before marking, so side-by-side clippers reuse the same bit.

Renderer::StencilStart Renderer::beginStencilMask(float alphaThreshold) {
    if (!ensureGlReady()) return StencilStart::NO_STENCIL;
    note({STENCIL_BEGIN, bitsOf(alphaThreshold)});
    // Asked once for each framebuffer that becomes current, as a query for every clipper would be
    // slow.
    if (_stencilBits < 0) glGetIntegerv(GL_STENCIL_BITS, &_stencilBits);
    if (_stencilBits <= 0) {
        // Drawing the content anyway would pass for clipping that did not happen.
        _clipRefused = true;
        return StencilStart::NO_STENCIL;
    }
    // No level is pushed here or without a stencil. A popStencil after either result would remove
    // the enclosing level instead, so only MASKING is to be paired with it.
    if (_stencil.size() >= kStencilLevels) {
        Log::warn("clipping nested deeper than %u levels is drawn unclipped", kStencilLevels);
        return StencilStart::TOO_DEEP;
    }
    flush();
    // The depth picks the bit: with two levels open the third gets 1 << 2 = 4.
    const unsigned bit = 1u << _stencil.size();
    _stencil.push_back({bit, false});
    glEnable(GL_STENCIL_TEST);
    // The write mask also limits glClear, so only this level's bit is wiped and the marks of the
    // levels around it survive. It has to be set before the clear.
    glStencilMask(bit);
    if (isDrawingPixels()) glClear(GL_STENCIL_BUFFER_BIT);
    // Every fragment that is not discarded sets the bit, whatever the outer levels hold; the
    // colour mask keeps the mask's shape invisible.
    glStencilFunc(GL_ALWAYS, bit, bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    _maskingStencil = true;
    _alphaThreshold = alphaThreshold;
    return StencilStart::MASKING;
}

void Renderer::endStencilMask(bool inverted) {
    // The mask's quads must be drawn while marking is still on and _alphaThreshold still holds
    // their value, so both are reset only after this.
    flush();
    note({STENCIL_END, inverted});
    _maskingStencil = false;
    _alphaThreshold = 1;
    if (_stencil.empty()) return;
    _stencil.back().inverted = inverted;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // From here the content only tests the stencil; with a write mask of 0 it cannot change the
    // marks.
    glStencilMask(0);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    applyStencilTest();
}

void Renderer::popStencil() {
    // The clipped content has to be drawn while its level is still tested. The bit may stay set,
    // since the next mask at this depth clears it.
    flush();
    note({STENCIL_POP});
    if (!_stencil.empty()) _stencil.pop_back();
    applyStencilTest();
}

void Renderer::applyStencilTest() {
    if (_stencil.empty()) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // For a normal level on bit 1 with an inverted one on bit 2 inside it, mask is 3 and ref is 1:
    // content shows where the first is marked and the second is not.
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
    note({TARGET_PUSH, framebuffer, bitsOf(pixels.width), bitsOf(pixels.height)});
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // The clipping levels are saved and then emptied because their marks lie in the previous
    // framebuffer's stencil; the new target starts unclipped.
    _targets.push_back({previous, _viewport, _view, _stencil, _clipRefused});
    _stencil.clear();
    _clipRefused = false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The new framebuffer may have another number of stencil bits, or none.
    _stencilBits = -1;
    setViewport(Rect(Vec2(0, 0), pixels));
    // View and viewport have the same size, so one unit is one pixel.
    setView(Rect(Vec2(0, 0), pixels));
    applyStencilTest();
}

// Tells whether clipping was refused in the target being left. That is read before the outer
// target's own flag comes back, so each target answers for itself.
bool Renderer::popFramebuffer() {
    if (_targets.empty()) return false;
    // The last quads must land in this target, so they are drawn before the previous framebuffer
    // is bound.
    flush();
    note({TARGET_POP});
    const bool refused = _clipRefused;
    const Target target = _targets.back();
    _targets.pop_back();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target.framebuffer));
    _stencilBits = -1;
    _clipRefused = target.clipRefused;
    setViewport(target.viewport);
    setView(target.view);
    // The outer framebuffer kept its stencil marks meanwhile, so restoring the levels and their
    // test resumes its clipping where it stopped.
    _stencil = target.stencil;
    applyStencilTest();
    return refused;
}

}  // namespace engine
