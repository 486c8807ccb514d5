#pragma once

// Renderer: draws the node tree with GL ES 2.
// [SECTION] set-up: the singleton, hooking into the director, GL resources per context
// [SECTION] frames: drawing the running scene, projection, statistics, window read-back
// [SECTION] quads: the batched submission API used by every drawable node kind
// [SECTION] clipping: the stencil stack used by ClippingNode
// [SECTION] targets: switching framebuffers for RenderTarget

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/GlStateCache.h"
#include "engine/render/Image.h"

namespace engine {

class Node;
class Scene;
class Texture;

/// How a quad mixes with what is under it; colours are premultiplied in both.
enum class BlendMode {
    NORMAL,    // one, one minus source alpha
    ADDITIVE,  // one, one
};

/// One corner of a quad: world position (design units), texture coordinates (0..1, v down
/// from the picture's top row) and a premultiplied colour.
struct QuadVertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

/// Four corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex corners[4];
};

/// Draw calls and quads of one frame.
struct RenderStats {
    unsigned drawCalls = 0;
    unsigned quads = 0;
    /// Seconds spent inside the GL calls of drawing (the driver's share of the frame).
    double driverSec = 0;
};

/// The one GL renderer, reached with `Renderer::getInstance()`. `install` makes the director
/// draw the running scene through it every frame; the shell swaps the window afterwards.
class Renderer {
public:
    static Renderer* getInstance();

    // --- set-up -----------------------------------------------------------------------------
    /// Makes the director call `drawScene` for the running scene every frame.
    void install();
    /// Called by GlWindow before its context goes away: deletes the GL objects of this
    /// context; textures upload again into the next one.
    void releaseGlResources();
    /// Changes when a GL context is made or released; textures compare it with their upload.
    unsigned getGlGeneration() const { return _generation; }
    /// Counts the screens drawn (a frame of another scene than the last is a new one): a
    /// texture notes the one it was last drawn in.
    unsigned getScreenNumber() const { return _screenNumber; }
    /// True when a GL context is current and the renderer's objects exist in it.
    bool ensureGlReady();

    // --- frames -----------------------------------------------------------------------------
    /// Window size in pixels; until set, the director's frame size is used.
    void setWindowPixelSize(const Size& pixels) { _windowPixels = pixels; }
    Size getWindowPixelSize() const;
    /// The part of the window the scene is drawn into (pixels from the lower left), the rest
    /// staying black; an empty rectangle (the default) is the whole window.
    void setWindowFrameArea(const Rect& pixels) { _windowFrameArea = pixels; }
    Rect getWindowFrameArea() const;
    /// Clears the window to black and draws the scene over the visible area of design space.
    /// Not `rasterised`, the frame is built and counted as usual (visits, quads, batches,
    /// statistics, texture uploads) but no pixel is drawn into the window.
    void drawScene(Scene* scene, bool rasterised = true);
    /// Draws the scene into the window unless the frame would show what the window shows
    /// already: false when nothing was drawn, so the last frame may stay on screen. The frame
    /// is compared with the one last drawn, draw call for draw call (vertices, texture and its
    /// upload, blending, stencil, view, window area); while the picture keeps changing frames
    /// are drawn at once, and once one came out the same, the next are built unseen first.
    bool drawSceneIfChanged(Scene* scene);
    /// The director's frames go through drawSceneIfChanged (a window that keeps showing what
    /// was last swapped into it); off, every frame is drawn (a view that swaps after each).
    void setSkipsUnchangedFrames(bool skips) { _skipsUnchangedFrames = skips; }
    /// The window no longer shows the last frame drawn (uncovered, a new surface): the next
    /// frame is drawn whatever it shows.
    void forgetWindowPicture();
    /// True once after a frame was drawn into the window: there is a new frame to swap in.
    bool takeFrameToShow();
    /// Frames drawn into the window so far (skipped ones not counted).
    unsigned long long getWindowFramesDrawn() const { return _windowFramesDrawn; }
    /// Headless nobody sees the frames the director draws, so they are not rasterised (see
    /// drawScene); a shot draws its frame again, rasterised. Render targets always draw.
    void setFramesUnseen(bool unseen) { _framesUnseen = unseen; }
    /// Statistics of the last `drawScene` (render targets drawn inside the scene's drawing count).
    const RenderStats& getLastFrameStats() const { return _lastFrame; }
    /// Statistics since the last `drawScene` began.
    const RenderStats& getCurrentStats() const { return _current; }
    /// Clears the colour of the framebuffer being drawn into. Depth is never used, and each
    /// clipping level clears its own stencil bit when it starts, so neither is cleared here.
    void clear(const Color4F& color);
    /// The pixels of the window's frame area as last drawn (call before swapping), upright.
    Image readWindowPixels();
    /// Pixels of a framebuffer (the `width` x `height` block from `x`, `y`, lower left),
    /// upright, straight alpha; empty without GL.
    Image readPixels(unsigned framebuffer, int width, int height, int x = 0, int y = 0);

    // --- quads ------------------------------------------------------------------------------
    /// Queues a quad; quads of one texture (an atlas page for its pictures), shader and blend
    /// mode share a draw call: consecutive ones, and a later one whose box overlaps nothing
    /// queued in between (so what ends on screen is the same). A null texture draws plain
    /// colour. Normal quads of an opaque picture at full opacity are drawn without blending.
    void drawQuad(Texture* texture, const Quad& quad, BlendMode blend = BlendMode::NORMAL);
    void drawQuads(Texture* texture, const Quad* quads, size_t count,
                   BlendMode blend = BlendMode::NORMAL);
    /// Executes the queued quads now.
    void flush();
    /// A sprite fills only its picture's outline (see Texture::getOutline), the same pixels
    /// for fewer, when that saves at least `area` world units of fill; below that, the
    /// outline's extra triangles would cost more than they save (measured on the software
    /// rasteriser). 0 outlines every sprite that has one; infinity none.
    void setOutlineMinSavedArea(float area) { _outlineMinSavedArea = area; }
    float getOutlineMinSavedArea() const { return _outlineMinSavedArea; }
    static constexpr float kDefaultOutlineMinSavedArea = 1000;
    /// A texture was bound outside the renderer (an upload): the next draw binds its own again.
    void forgetBoundTexture() { _glState.forgetTexture(); }
    /// The quad of `localRect` (node space) under `nodeToWorld`, with texture rectangle
    /// `texRect` in the picture's pixels (origin top-left) of a `texSize` picture.
    static Quad makeQuad(const AffineTransform& nodeToWorld, const Rect& localRect,
                         const Rect& texRect, const Size& texSize, const Color4B& color);
    /// A colour and opacity as the premultiplied vertex colour.
    static Color4B premultiply(const Color3B& color, unsigned char opacity);

    // --- clipping ---------------------------------------------------------------------------
    enum class StencilStart {
        MASKING,     // what is drawn until endStencilMask marks the stencil only
        TOO_DEEP,    // all 8 levels in use: the content is drawn unclipped (logged)
        NO_STENCIL,  // the framebuffer has no stencil buffer: the clipper draws nothing
    };
    /// Starts a stencil level. Fragments with alpha at or below `alphaThreshold` do not mark
    /// (>= 1: whole quads mark).
    StencilStart beginStencilMask(float alphaThreshold);
    /// Ends the mask; drawing is now limited to inside it (or outside when `inverted`).
    void endStencilMask(bool inverted);
    /// Leaves the innermost level.
    void popStencil();

    // --- targets ----------------------------------------------------------------------------
    /// Draws into `framebuffer` of `pixels` size with (0,0)-(pixels) as the design area.
    void pushFramebuffer(unsigned framebuffer, const Size& pixels);
    /// Back to the previous framebuffer; true when a clipper was refused in this one for want
    /// of a stencil buffer (the target logs it).
    bool popFramebuffer();

private:
    Renderer() = default;
    struct Vertex;
    /// Quads waiting for one draw call, and the box around them in world space.
    struct Batch {
        unsigned texture = 0;
        unsigned uploadSerial = 0;
        BlendState blend = BlendState::NORMAL;
        bool alphaTest = false;
        bool white = false;
        std::vector<Vertex> vertices;
        Rect bounds;
    };
    struct Program {
        unsigned name = 0;
        /// Linking was tried in this context (name 0: it failed, with one log line).
        bool tried = false;
        int projection = -1;
        int alphaThreshold = -1;
        /// The view whose projection the program holds; an empty rect when none yet.
        Rect view;
    };
    struct StencilLevel {
        unsigned bit;
        bool inverted;
    };
    struct Target {
        int framebuffer;
        Rect viewport;
        Rect view;
        std::vector<StencilLevel> stencil;
        bool clipRefused;
    };
    /// The fragment programs, by what a batch needs: tint by the vertex colour, discard
    /// below the clipper's alpha threshold, or neither (every corner white).
    enum ProgramKind { TINTED_PROGRAM, ALPHA_TEST_PROGRAM, UNTINTED_PROGRAM, PROGRAM_KINDS };
    /// What a run of quads asks of the batch it joins: its blending, whether every corner is
    /// white, and the box around it in world space.
    struct QuadsLook {
        BlendState blend = BlendState::NORMAL;
        bool white = true;
        Rect box;
    };
    bool createGlResources();
    Program& programOf(ProgramKind kind);
    void setView(const Rect& view);
    void setViewport(const Rect& pixels);
    void applyStencilTest();
    static QuadsLook classify(Texture* texture, const Quad* quads, size_t count, BlendMode blend);
    /// The batch `quads` quads of this look go into: an open one they may join, or a new one.
    Batch& batchFor(unsigned texture, unsigned uploadSerial, const QuadsLook& look, bool alphaTest,
                    size_t quads);
    /// The open batch `quads` quads of this state within `box` may join, or null for a new one.
    Batch* joinableBatch(unsigned texture, BlendState blend, bool alphaTest, const Rect& box,
                         size_t quads);
    void fill(Batch& batch, const Quad* quads, size_t count);
    static ProgramKind programFor(const Batch& batch);
    void drawBatch(Batch& batch);
    /// Room for `bytes` more vertex bytes in the vertex buffer, starting a fresh store (and
    /// growing it) when the frame's part is used up; the offset to write at.
    size_t reserveVertexBytes(size_t bytes);
    bool isDrawingPixels() const { return _rasterising || !_targets.empty(); }
    /// Adds to the record of the frame being drawn (what drawSceneIfChanged compares).
    void note(std::initializer_list<uint32_t> words);
    void note(const Rect& rect);
    static uint32_t bitsOf(float value);

    /// The scene the last frame drew; another one means the screen changed.
    const Scene* _drawnScene = nullptr;
    unsigned _screenNumber = 0;
    unsigned _generation = 1;
    bool _glReady = false;
    bool _reportedNoContext = false;
    Program _programs[PROGRAM_KINDS];
    unsigned _vertexBuffer = 0;
    /// Bytes of the vertex buffer's store, and how much of it this frame's draws used so far:
    /// each flush writes after the last, and the store is replaced only when it is full.
    size_t _vertexCapacity = 0;
    size_t _vertexOffset = 0;
    GlStateCache _glState;
    unsigned _indexBuffer = 0;
    unsigned _whiteTexture = 0;

    /// The open batches in drawing order; the first `_openBatches` are in use, the rest keep
    /// their memory for the next ones.
    std::vector<Batch> _batches;
    size_t _openBatches = 0;
    float _alphaThreshold = 1;

    Rect _view;
    Rect _viewport;
    Size _windowPixels;
    Rect _windowFrameArea;
    std::vector<StencilLevel> _stencil;
    bool _maskingStencil = false;
    /// Stencil bits of the framebuffer drawn into; -1 until asked after a switch.
    int _stencilBits = -1;
    bool _clipRefused = false;
    bool _reportedWindowWithoutStencil = false;
    bool _framesUnseen = false;
    float _outlineMinSavedArea = kDefaultOutlineMinSavedArea;
    /// False while an unseen frame draws into the window (not into a render target).
    bool _rasterising = true;
    std::vector<Target> _targets;
    bool _skipsUnchangedFrames = false;
    /// What the frame being drawn draws, in order, and what the last frame drawn into the
    /// window drew (empty when the window's picture is not known).
    std::vector<uint8_t> _record;
    std::vector<uint8_t> _drawnRecord;
    /// The last window frame drawn came out as the one before it.
    bool _pictureSettled = false;
    bool _frameToShow = false;
    unsigned long long _windowFramesDrawn = 0;

    RenderStats _current;
    RenderStats _lastFrame;
};

}  // namespace engine
