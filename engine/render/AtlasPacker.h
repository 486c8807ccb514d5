#pragma once

#include <string>
#include <vector>

#include "engine/render/AtlasIndex.h"
#include "engine/render/Image.h"

namespace engine {

/// Packs pictures into atlas pages, as the asset build does. Each picture is trimmed to its
/// visible pixels plus one transparent pixel around them, and framed by a gutter of copies
/// of its edge pixels, so filtering at its edges reads what it reads in the picture's own
/// file. The same pictures give the same pages, byte for byte.
class AtlasPacker {
public:
    struct Options {
        int maxPageSide = 2048;
        int gutter = 2;
    };
    AtlasPacker() = default;
    explicit AtlasPacker(const Options& options) : _options(options) {}

    /// Adds a picture under its asset-relative name; pictures of one group share pages, and
    /// those of one folder share one page where they fit one.
    /// False (and nothing added) when it cannot fit a page.
    bool add(const std::string& group, const std::string& name, const Image& image);
    /// Packs everything added: the pages are named `<folder><group>-<n>.png` (relative to the
    /// asset root). Returns the pages' images in page order and fills `index`.
    std::vector<Image> pack(const std::string& folder, AtlasIndex* index) const;

private:
    struct Picture {
        std::string group;
        std::string name;
        Image stored;  // the trimmed part
        int trimX, trimY;
        int width, height;  // the whole picture's
        bool opaque;
    };
    Options _options;
    std::vector<Picture> _pictures;
};

}  // namespace engine
