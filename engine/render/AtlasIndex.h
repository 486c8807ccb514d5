#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

/// Where one picture lies in an atlas page. Only the part of the picture with visible pixels
/// (plus a transparent pixel around it) is stored.
struct AtlasFrame {
    int page = 0;
    /// The stored part in the page's pixels, origin top-left.
    Rect rect;
    /// Where that part starts inside the original picture (pixels from its top-left).
    Vec2 trimOffset;
    /// The picture file's own size.
    Size originalSize;
    /// Every pixel of the picture is fully opaque.
    bool opaque = false;
};

/// The pages and frames of the asset build's atlases, kept in one text file under the asset
/// root: a header line, then one tab-separated `page` or `frame` line each.
class AtlasIndex {
public:
    /// The index file, relative to the asset root.
    static const char* const kFileName;

    /// Replaces the content with the parsed text; on a malformed line the index stays empty
    /// and `error` says which line and why.
    bool parse(const std::string& text, std::string* error);
    /// The text `parse` reads back.
    std::string write() const;

    /// Returns the new page's number; `path` is relative to the asset root.
    int addPage(const std::string& path, int width, int height);
    void addFrame(const std::string& name, const AtlasFrame& frame);
    void clear();

    /// The frame of a picture by its asset-relative file name, or null.
    const AtlasFrame* find(const std::string& name) const;
    const std::string& getPagePath(int page) const { return _pages.at(page).path; }
    /// The page's size in pixels as the index says.
    Size getPageSize(int page) const {
        return Size(float(_pages.at(page).width), float(_pages.at(page).height));
    }
    size_t getPageCount() const { return _pages.size(); }
    size_t getFrameCount() const { return _frames.size(); }
    bool isEmpty() const { return _frames.empty(); }

private:
    struct Page {
        std::string path;
        int width;
        int height;
    };
    std::vector<Page> _pages;
    std::map<std::string, AtlasFrame> _frames;
};

}  // namespace engine
