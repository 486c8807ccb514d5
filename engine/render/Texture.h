#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace engine {

/// A picture for drawing. Its size is known at once; the pixels go to GL (premultiplied) on
/// the first draw, and again after a new GL context was made.
class Texture : public Ref {
public:
    /// Null when the image is empty.
    static Texture* createWithImage(Image image);
    Texture() = default;
    ~Texture() override;

    int getPixelsWide() const { return _image.getWidth(); }
    int getPixelsHigh() const { return _image.getHeight(); }
    /// Size in design units (one pixel = one unit).
    Size getContentSize() const;
    /// The full path it was loaded from, when it came from the texture cache.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

    /// The GL name, uploading the pixels first when needed; 0 without a GL context.
    unsigned getGlName();

private:
    Image _image;
    std::string _path;
    unsigned _glName = 0;
    unsigned _glGeneration = 0;
};

}  // namespace engine
