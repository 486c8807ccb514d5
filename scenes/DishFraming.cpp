#include "scenes/DishFraming.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using engine::AffineTransform;
using engine::Image;
using engine::Rect;

namespace dishframing {

namespace {
// Food lies on the plate's body, not on its faint shadow; and like the button, the rim is
// kept this far from the food's filtered edge.
const uint8_t kPlateBodyAlpha = 128;
const float kFoodInsideRim = 2;
// Halvings of the search for the largest food that fits: a 1/65536 step in scale.
const int kScaleSteps = 16;

/// Each column's shown pixels (y up): the top edge of the highest and the bottom edge of the
/// lowest; a column that shows nothing has its top at 0 and its bottom at infinity.
struct Columns {
    std::vector<float> top, bottom;
};

Columns columnsOf(const Image& dish) {
    const int w = dish.getWidth(), h = dish.getHeight();
    Columns columns{std::vector<float>(w, 0),
                    std::vector<float>(w, std::numeric_limits<float>::infinity())};
    for (int row = 0; row < h; ++row) {
        for (int x = 0; x < w; ++x) {
            if (dish.getPixel(x, row).a == 0) continue;
            columns.top[x] = std::max(columns.top[x], static_cast<float>(h - row));
            columns.bottom[x] = static_cast<float>(h - row - 1);
        }
    }
    return columns;
}

}  // namespace

/// Each column's lowest point (y up) that food may reach: where the plate's body, followed
/// down from its middle `middleY`, ends. Beside the plate that is the middle itself.
std::vector<float> rimOf(const Image& plate, float middleY) {
    const int w = plate.getWidth(), h = plate.getHeight();
    const int middleRow = std::clamp(h - 1 - static_cast<int>(middleY), 0, h - 1);
    std::vector<float> rim(w);
    for (int x = 0; x < w; ++x) {
        int row = middleRow;
        while (row < h && plate.getPixel(x, row).a >= kPlateBodyAlpha) ++row;
        rim[x] = static_cast<float>(h - row);
    }
    return rim;
}

/// How to move the food of `dish` (captured as decorated) so none of it lies in `clear` and
/// none below `rim`: nothing when it is so already; else down until its top is just under
/// `clear`, or up until it is just over the rim, and where neither is room enough, smaller
/// too, about the middle of `clear`. Without room at any size, clear of the button wins.
std::optional<AffineTransform> framingOf(const Image& dish, const Rect& clear,
                                         const std::vector<float>& rim) {
    const Columns food = columnsOf(dish);
    const int width = dish.getWidth();
    const float right = static_cast<float>(width);
    const float middle = clear.getMidX(), halfWidth = clear.size.width / 2;
    const float ceiling = clear.getMinY();
    const float inf = std::numeric_limits<float>::infinity();
    // The food scaled by `scale` may be moved up by any amount in the range: y' = y * scale + dy.
    struct Range {
        float low, high;
    };
    auto rangeAt = [&](float scale) {
        Range range{-inf, inf};
        // Made smaller, the food under the button comes from a wider band of columns.
        const float reach = scale > 0 ? halfWidth / scale : inf;
        const int x0 = static_cast<int>(std::clamp(middle - reach, 0.0f, right));
        const int x1 = static_cast<int>(std::clamp(std::ceil(middle + reach), 0.0f, right));
        float top = 0;
        for (int x = x0; x < x1; ++x) top = std::max(top, food.top[x]);
        if (top > 0) range.high = ceiling - top * scale;
        for (int x = 0; x < width; ++x) {
            if (food.bottom[x] == inf) continue;
            const float to = middle + (x + 0.5f - middle) * scale;
            const int under = std::clamp(static_cast<int>(to), 0, width - 1);
            range.low = std::max(range.low, rim[under] + kFoodInsideRim - food.bottom[x] * scale);
        }
        return range;
    };
    const Range whole = rangeAt(1);
    if (whole.low <= 0 && 0 <= whole.high) return std::nullopt;
    const Range point = rangeAt(0);
    float scale = 1;
    if (whole.low > whole.high && point.low <= point.high) {
        float fits = 0, fitsNot = 1;
        for (int i = 0; i < kScaleSteps; ++i) {
            const float half = (fits + fitsNot) / 2;
            const Range r = rangeAt(half);
            (r.low <= r.high ? fits : fitsNot) = half;
        }
        scale = fits;
    }
    const Range range = rangeAt(scale);
    const float dy = std::min(range.high, std::max(range.low, 0.0f));
    // x' = middle + (x - middle) * scale
    return AffineTransform{scale, 0, 0, scale, middle * (1 - scale), dy};
}

}  // namespace dishframing
