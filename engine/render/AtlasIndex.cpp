/*
 * Stores atlas pages and named frames, and converts them to and from a tab-separated text. Pages
 * are known by their position in the list, so frames refer to them by number and a page line has
 * to come before the frames that use it. write puts out pages first, then frames in name order,
 * which satisfies that rule and gives the same text for the same content. parse checks each line
 * before adding it and empties the index on the first bad one, so a half-read index is never left
 * behind.
 */
#include "engine/render/AtlasIndex.h"

#include <cstdlib>
#include <sstream>

namespace engine {

const char* const AtlasIndex::kFileName = "atlas/atlases.txt";

namespace {

const char* const kHeader = "yolkfield atlas 1";

std::vector<std::string> splitTabs(const std::string& line) {
    // Empty fields are kept, so "a\t\tb" gives three, and even an empty line gives one; f[0]
    // therefore exists for the caller.
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

/// A whole non-negative decimal number of at most 5 digits (pixels), or -1.
int pixels(const std::string& field) {
    // Five digits cap a value at 99999, so atoi cannot overflow, nor can the sums of two values in
    // parse.
    if (field.empty() || field.size() > 5) return -1;
    for (char c : field)
        if (c < '0' || c > '9') return -1;
    return std::atoi(field.c_str());
}

}  // namespace

void AtlasIndex::clear() {
    _pages.clear();
    _frames.clear();
}

int AtlasIndex::addPage(const std::string& path, int width, int height) {
    _pages.push_back({path, width, height});
    return static_cast<int>(_pages.size()) - 1;
}

void AtlasIndex::addFrame(const std::string& name, const AtlasFrame& frame) {
    // A name added twice keeps the later frame.
    _frames[name] = frame;
}

const AtlasFrame* AtlasIndex::find(const std::string& name) const {
    auto found = _frames.find(name);
    // The pointer leads into the map and ends with the next clear or parse.
    return found == _frames.end() ? nullptr : &found->second;
}

std::string AtlasIndex::write() const {
    std::ostringstream out;
    out << kHeader << '\n';
    for (const Page& page : _pages)
        out << "page\t" << page.path << '\t' << page.width << '\t' << page.height << '\n';
    for (const auto& [name, f] : _frames) {
        // Whole values of up to five digits print without a point or exponent at the stream's
        // default precision, which is the only form pixels accepts. Names and paths go out
        // unescaped, so they must hold no tabs or line breaks.
        out << "frame\t" << name << '\t' << f.page << '\t' << f.rect.origin.x << '\t'
            << f.rect.origin.y << '\t' << f.rect.size.width << '\t' << f.rect.size.height << '\t'
            << f.trimOffset.x << '\t' << f.trimOffset.y << '\t' << f.originalSize.width << '\t'
            << f.originalSize.height << '\t' << (f.opaque ? 1 : 0) << '\n';
    }
    return out.str();
}

bool AtlasIndex::parse(const std::string& text, std::string* error) {
    clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const char* why) {
        clear();
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (number == 1) {
            if (line != kHeader) return fail("not an atlas index");
            continue;
        }
        if (line.empty()) continue;
        const std::vector<std::string> f = splitTabs(line);
        if (f[0] == "page" && f.size() == 4) {
            const int w = pixels(f[2]), h = pixels(f[3]);
            if (f[1].empty() || w <= 0 || h <= 0) return fail("bad page");
            addPage(f[1], w, h);
        } else if (f[0] == "frame" && f.size() == 12) {
            // The ten numbers in order: page, stored x, y, width, height, trim x, y, original
            // width, height, opaque flag.
            int v[10];
            for (int i = 0; i < 10; ++i)
                if ((v[i] = pixels(f[2 + i])) < 0) return fail("bad number");
            AtlasFrame frame;
            frame.page = v[0];
            frame.rect = Rect(float(v[1]), float(v[2]), float(v[3]), float(v[4]));
            frame.trimOffset = Vec2(float(v[5]), float(v[6]));
            frame.originalSize = Size(float(v[7]), float(v[8]));
            frame.opaque = v[9] == 1;
            // Has to come before the lookup below, which indexes the page list without a check.
            if (frame.page >= int(_pages.size())) return fail("frame of an unknown page");
            const Page& page = _pages[frame.page];
            // On a page 1024 wide, a frame at x 1000 with width 30 ends at 1030 and is refused.
            // The next test does the same for the trimmed part inside the original picture.
            const bool fitsPage = v[1] + v[3] <= page.width && v[2] + v[4] <= page.height;
            const bool fitsPicture = v[5] + v[3] <= v[7] && v[6] + v[4] <= v[8];
            if (f[1].empty() || v[3] == 0 || v[4] == 0 || !fitsPage || !fitsPicture || v[9] > 1)
                return fail("frame outside its page or picture");
            addFrame(f[1], frame);
        } else {
            return fail("unknown line");
        }
    }
    if (number == 0) return fail("empty");
    return true;
}

}  // namespace engine
