#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace engine {

class Node;

/// An off-screen RGBA8 picture to draw nodes into, optionally with 24-bit depth and 8-bit
/// stencil. Clipping nodes need the stencil: in a target without one they draw nothing,
/// and the target says so in one log line. One pixel per design unit.
class RenderTarget : public Ref {
public:
    /// Null (and one log line) for a size under 1 pixel.
    static RenderTarget* create(int width, int height, bool withDepthStencil = false);
    ~RenderTarget() override;

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }

    /// Draws into this target from now on, over (0,0)-(width,height), cleared to transparent.
    void begin();
    /// Draws a node and its children with their current transforms; the node need not be in
    /// the running scene. Only between begin and end.
    void visit(Node* node);
    /// Executes the queued drawing and goes back to the previous target and projection.
    void end();

    /// The pixels, upright (row 0 at the top), straight alpha; empty without GL.
    Image newImage();
    /// Writes a PNG with alpha into the writable directory and traces the write; false on
    /// failure (one log line).
    bool saveToFile(const std::string& fileName);
    /// The same for a picture already read back. The file is replaced whole (a temporary file,
    /// synced, renamed), so a full disk or a second game on the same folder never leaves it
    /// torn: the old file stays.
    static bool saveToFile(const Image& image, const std::string& fileName);

    /// How a context holds depth and stencil together: one buffer in both attachments
    /// (GL_OES_packed_depth_stencil), one buffer in WebGL's joint attachment (WebGL refuses
    /// separate depth and stencil buffers), or two buffers.
    enum class DepthStencil { Packed, WebGl, Separate };
    static DepthStencil chooseDepthStencil(const char* glVersion, const char* glExtensions);

private:
    bool ensureFramebuffer();
    void attachDepthStencil();
    void deleteGlObjects();

    int _width = 0;
    int _height = 0;
    bool _withDepthStencil = false;
    bool _begun = false;
    bool _reportedNoStencil = false;
    unsigned _framebuffer = 0;
    unsigned _colorTexture = 0;
    unsigned _depthStencil[2] = {0, 0};
    unsigned _glGeneration = 0;
};

}  // namespace engine
