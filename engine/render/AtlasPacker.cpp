#include "engine/render/AtlasPacker.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>

namespace engine {

namespace {

struct Box {
    int x, y, w, h;
    bool contains(const Box& o) const {
        return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
    }
    bool overlaps(const Box& o) const {
        // Strict comparisons: boxes that merely share an edge do not overlap, so neighbours can
        // lie flush.
        return o.x < x + w && o.x + o.w > x && o.y < y + h && o.y + o.h > y;
    }
};

/// Free space of one page kept as maximal rectangles; a place goes to the free rectangle
/// that leaves the shortest side over (ties to the lowest, then leftmost).
class PageSpace {
public:
    explicit PageSpace(int side) : _free{{0, 0, side, side}} {}

    bool place(int w, int h, Box* placed) {
        const Box* best = nullptr;
        int bestShort = INT_MAX, bestLong = INT_MAX;
        for (const Box& f : _free) {
            if (f.w < w || f.h < h) continue;
            const int shortSide = std::min(f.w - w, f.h - h), longSide = std::max(f.w - w, f.h - h);
            // Equal short sides are decided by the smaller long side before position counts.
            // Placing 50 x 40, a free 100 x 50 leaves 50 and 10, a free 60 x 60 leaves 10 and 20;
            // both have short side 10, and the second wins with 20 against 50. The first candidate
            // always beats INT_MAX, so best is set before the position test reads it.
            const bool better = shortSide < bestShort ||
                                (shortSide == bestShort && longSide < bestLong) ||
                                (shortSide == bestShort && longSide == bestLong &&
                                 (f.y < best->y || (f.y == best->y && f.x < best->x)));
            if (!better) continue;
            best = &f;
            bestShort = shortSide;
            bestLong = longSide;
        }
        if (!best) return false;
        *placed = {best->x, best->y, w, h};
        // split rebuilds _free and leaves best dangling, which is why the corner was copied to
        // *placed beforehand.
        split(*placed);
        _usedW = std::max(_usedW, placed->x + w);
        _usedH = std::max(_usedH, placed->y + h);
        return true;
    }
    int usedWidth() const { return _usedW; }
    int usedHeight() const { return _usedH; }

private:
    // Cuts the used box out of every free rectangle it touches, leaving up to four strips that
    // each run the full length of the old rectangle and may overlap one another. Taking 30 x 20
    // from the corner of a free 100 x 100 leaves 70 x 100 at x 30 and 100 x 80 at y 20. Because of
    // that overlap, one placement can cut several free rectangles.
    void split(const Box& used) {
        std::vector<Box> next;
        for (const Box& f : _free) {
            if (!f.overlaps(used)) {
                next.push_back(f);
                continue;
            }
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w)
                next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h)
                next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        // Drop rectangles inside others (the first of two equal ones stays).
        _free.clear();
        for (size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (size_t j = 0; j < next.size() && !inside; ++j) {
                if (i == j || !next[j].contains(next[i])) continue;
                // Without the index test two equal rectangles would each count as inside the
                // other, and that space would be lost.
                inside = !next[i].contains(next[j]) || j < i;
            }
            if (!inside) _free.push_back(next[i]);
        }
    }

    std::vector<Box> _free;
    int _usedW = 0, _usedH = 0;
};

/// The smallest box holding every pixel with some alpha, grown by one transparent pixel
/// where the picture has room; a fully transparent picture keeps one pixel.
Box visibleBox(const Image& image) {
    // The bounds start inside out, so a maxX still at -1 after the scan means no visible pixel was
    // found.
    int minX = image.getWidth(), minY = image.getHeight(), maxX = -1, maxY = -1;
    const std::vector<uint8_t>& pixels = image.getPixels();
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            // Four bytes per pixel with alpha last; size_t keeps the product from overflowing int
            // on large pictures.
            if (pixels[(size_t(y) * image.getWidth() + x) * 4 + 3] == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // One pixel rather than none, because AtlasIndex::parse refuses frames of zero width or
    // height.
    if (maxX < 0) return {0, 0, 1, 1};
    minX = std::max(0, minX - 1);
    minY = std::max(0, minY - 1);
    maxX = std::min(image.getWidth() - 1, maxX + 1);
    maxY = std::min(image.getHeight() - 1, maxY + 1);
    // Both ends are inclusive, hence the + 1. Visible columns 3 to 5 of a picture 10 wide grow to
    // 2 to 6, giving width 5.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Image crop(const Image& image, const Box& box) {
    Image part(box.w, box.h);
    for (int y = 0; y < box.h; ++y)
        for (int x = 0; x < box.w; ++x) part.setPixel(x, y, image.getPixel(box.x + x, box.y + y));
    return part;
}

/// Copies `part` to (x, y) of `page` with `gutter` pixels around it repeating its edges.
void blit(Image& page, const Image& part, int x, int y, int gutter) {
    for (int py = -gutter; py < part.getHeight() + gutter; ++py) {
        // Clamping sends gutter positions to the nearest edge pixel: with width 5 and gutter 2,
        // columns -2 to 6 read 0, 0, 0, 1, 2, 3, 4, 4, 4. Texture filtering just past the frame's
        // edge then meets the same colour instead of a neighbour's.
        const int sy = std::clamp(py, 0, part.getHeight() - 1);
        for (int px = -gutter; px < part.getWidth() + gutter; ++px) {
            const int sx = std::clamp(px, 0, part.getWidth() - 1);
            page.setPixel(x + px, y + py, part.getPixel(sx, sy));
        }
    }
}

}  // namespace

bool AtlasPacker::add(const std::string& group, const std::string& name, const Image& image) {
    // The largest stored side a page can take: a 1024 page with gutter 2 leaves 1020.
    const int room = _options.maxPageSide - 2 * _options.gutter;
    if (image.isEmpty() || name.empty()) return false;
    const Box box = visibleBox(image);
    // Tested after trimming, so a picture larger than a page is accepted when its visible part
    // fits.
    if (box.w > room || box.h > room) return false;
    _pictures.push_back({group, name, crop(image, box), box.x, box.y, image.getWidth(),
                         image.getHeight(), image.isOpaque()});
    return true;
}

std::vector<Image> AtlasPacker::pack(const std::string& folder, AtlasIndex* index) const {
    index->clear();
    // Group, then the folder in the group: a screen's folder holds what it draws together.
    std::map<std::string, std::map<std::string, std::vector<const Picture*>>> groups;
    for (const Picture& picture : _pictures) {
        const size_t slash = picture.name.rfind('/');
        groups[picture.group][slash == std::string::npos ? "" : picture.name.substr(0, slash)]
            .push_back(&picture);
    }

    std::vector<Image> images;
    const int g = _options.gutter;
    const auto side = [](const Picture* p) {
        return std::max(p->stored.getWidth(), p->stored.getHeight());
    };
    const auto area = [](const std::vector<const Picture*>* pictures) {
        int64_t sum = 0;
        for (const Picture* p : *pictures)
            sum += int64_t(p->stored.getWidth()) * p->stored.getHeight();
        return sum;
    };
    for (auto& [group, folders] : groups) {
        // Large first packs tighter (the small folders fill what the large ones leave); names
        // break ties so the order never depends on input.
        std::vector<std::vector<const Picture*>*> order;
        for (auto& [name, pictures] : folders) {
            std::sort(pictures.begin(), pictures.end(), [&](const Picture* a, const Picture* b) {
                return side(a) != side(b) ? side(a) > side(b) : a->name < b->name;
            });
            order.push_back(&pictures);
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](const auto* a, const auto* b) { return area(a) > area(b); });

        std::vector<PageSpace> spaces;
        std::vector<std::vector<std::pair<const Picture*, Box>>> placed;
        // Places all of `pictures` on the first page with room for all of them, a new one if
        // none has; false (nothing placed) when they fill more than a page.
        const auto placeTogether = [&](const std::vector<const Picture*>& pictures) {
            for (size_t page = 0; page <= spaces.size(); ++page) {
                PageSpace trial =
                    page < spaces.size() ? spaces[page] : PageSpace(_options.maxPageSide);
                std::vector<std::pair<const Picture*, Box>> boxes;
                for (const Picture* picture : pictures) {
                    Box box{};
                    if (!trial.place(picture->stored.getWidth() + 2 * g,
                                     picture->stored.getHeight() + 2 * g, &box))
                        break;
                    boxes.push_back({picture, box});
                }
                if (boxes.size() < pictures.size()) continue;
                if (page == spaces.size()) {
                    spaces.push_back(trial);
                    placed.emplace_back();
                } else {
                    spaces[page] = trial;
                }
                placed[page].insert(placed[page].end(), boxes.begin(), boxes.end());
                return true;
            }
            return false;
        };
        // A folder shares a page, so what a screen draws together shares draw calls; only
        // one larger than a page is spread, picture by picture (each fits a page: add()).
        for (const std::vector<const Picture*>* pictures : order)
            if (!placeTogether(*pictures))
                for (const Picture* picture : *pictures) placeTogether({picture});
        for (size_t p = 0; p < spaces.size(); ++p) {
            Image image(spaces[p].usedWidth(), spaces[p].usedHeight());
            const std::string path = folder + group + "-" + std::to_string(p) + ".png";
            const int pageNumber = index->addPage(path, image.getWidth(), image.getHeight());
            for (const auto& [picture, box] : placed[p]) {
                blit(image, picture->stored, box.x + g, box.y + g, g);
                AtlasFrame frame;
                frame.page = pageNumber;
                frame.rect =
                    Rect(float(box.x + g), float(box.y + g), float(picture->stored.getWidth()),
                         float(picture->stored.getHeight()));
                frame.trimOffset = Vec2(float(picture->trimX), float(picture->trimY));
                frame.originalSize = Size(float(picture->width), float(picture->height));
                frame.opaque = picture->opaque;
                index->addFrame(picture->name, frame);
            }
            images.push_back(std::move(image));
        }
    }
    return images;
}

}  // namespace engine
