// Every asset the screens load exists in the built Resources folder and decodes; the sizes the
// screens' coordinates rely on hold.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <ebur128.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Asset {
    std::string screen;
    std::string path;
};

// The built assets: the test environment names them; a test binary run by hand falls back to
// its own build's folder.
std::string resources() {
    const char* dir = std::getenv("YOLKFIELD_RESOURCES");
    return dir && *dir ? dir : TEST_BINARY_DIR "/Resources";
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Reads tests/assets/asset_paths.txt, expanding "pattern first last" lines.
std::vector<Asset> loadTable() {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/assets/asset_paths.txt");
    std::vector<Asset> out;
    std::string line, screen;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[') {
            screen = line.substr(1, line.size() - 2);
            continue;
        }
        const auto pct = line.find("%d");
        if (pct == std::string::npos) {
            out.push_back({screen, line});
            continue;
        }
        const auto space = line.find(' ', pct);
        const std::string pattern = line.substr(0, space);
        int first = 0, last = -1;
        std::sscanf(line.c_str() + space, "%d %d", &first, &last);
        for (int i = first; i <= last; ++i) {
            char name[256];
            std::snprintf(name, sizeof name, pattern.c_str(), i);
            out.push_back({screen, name});
        }
    }
    return out;
}

std::vector<Asset> withSuffix(const std::string& suffix) {
    std::vector<Asset> out;
    for (const auto& a : loadTable())
        if (endsWith(a.path, suffix)) out.push_back(a);
    return out;
}

std::string full(const std::string& rel) {
    return resources() + "/" + rel;
}

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::is_directory(resources()))
            << "no built assets at " << resources();
    }
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), 0) << IMG_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
Surface loadPicture(const std::string& rel) {
    return Surface(IMG_Load(full(rel).c_str()), SDL_FreeSurface);
}

TEST_F(AssetsTest, TableCoversEveryScreenAndFamily) {
    std::map<std::string, int> perScreen;
    for (const auto& a : loadTable()) ++perScreen[a.screen];
    EXPECT_EQ(perScreen.size(), 8u);
    // The numbered families expand fully: 28 fillings twice, 20 + 20 + 21 items twice, and a
    // vessel's back and front for each of the 20 drinks.
    EXPECT_EQ(perScreen["step three"], 5 + 28 * 2 + 1);
    EXPECT_EQ(perScreen["decoration"], 10 + (20 + 20 + 21) * 2 + 20 * 2);
}

TEST_F(AssetsTest, EveryPictureDecodes) {
    for (const std::string suffix : {".png", ".jpg"}) {
        for (const auto& a : withSuffix(suffix)) {
            Surface s = loadPicture(a.path);
            EXPECT_TRUE(s && s->w > 0 && s->h > 0)
                << a.screen << ": " << a.path << ": " << IMG_GetError();
        }
    }
}

TEST_F(AssetsTest, EverySoundDecodes) {
    for (const auto& a : withSuffix(".mp3")) {
        if (endsWith(a.path, "Bg.mp3")) {
            Mix_Music* m = Mix_LoadMUS(full(a.path).c_str());
            EXPECT_NE(m, nullptr) << a.path << ": " << Mix_GetError();
            if (m) Mix_FreeMusic(m);
            continue;
        }
        Mix_Chunk* c = Mix_LoadWAV(full(a.path).c_str());
        EXPECT_NE(c, nullptr) << a.screen << ": " << a.path << ": " << Mix_GetError();
        if (!c) continue;
        EXPECT_LE(c->alen / 4 / 44100.0, 2.5) << a.path << " is too long for an effect";
        Mix_FreeChunk(c);
    }
}

struct Level {
    double lufs = -HUGE_VAL;
    double peakDb = -HUGE_VAL;
    double highShare = 0;  // share of the energy above 6 kHz, where hiss turns harsh
};

// Two second-order Butterworth high-passes in a row (audio EQ cookbook biquads).
double shareAbove(const std::vector<double>& x, double hz) {
    const double w0 = 2 * M_PI * hz / 44100, alpha = std::sin(w0) / std::sqrt(2.0),
                 c = std::cos(w0);
    const double a0 = 1 + alpha, b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, a1 = -2 * c / a0,
                 a2 = (1 - alpha) / a0;
    std::vector<double> y = x;
    for (int pass = 0; pass < 2; ++pass) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : y) {
            const double in = v;
            v = b0 * in + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = in, y2 = y1, y1 = v;
        }
    }
    double all = 0, high = 0;
    for (size_t i = 0; i < x.size(); ++i) all += x[i] * x[i], high += y[i] * y[i];
    return all > 0 ? high / all : 0;
}

// Loudness (ITU-R BS.1770 with EBU R128 gating) and sample peak of one channel of the decoded
// sound, as the player hears it. Silence a decoder adds at either end is left out; a sound
// shorter than one 400 ms gating block is measured as one block of its own length.
Level measure(const Mix_Chunk& c) {
    const auto* s = reinterpret_cast<const Sint16*>(c.abuf);
    const size_t frames = c.alen / 4;  // 16-bit stereo, as the mixer was opened
    const int silent = 33;             // -60 dBFS
    size_t first = 0, last = frames;
    while (first < frames && std::abs(int(s[2 * first])) < silent) ++first;
    while (last > first && std::abs(int(s[2 * (last - 1)])) < silent) --last;
    Level out;
    if (first == last) return out;
    std::vector<double> mono;
    for (size_t i = first; i < last; ++i) {
        mono.push_back(s[2 * i] / 32768.0);
        out.peakDb = std::max(out.peakDb, 20 * std::log10(std::abs(mono.back()) + 1e-12));
    }
    ebur128_state* st = ebur128_init(1, 44100, EBUR128_MODE_I);
    const unsigned long ms = mono.size() * 1000 / 44100;
    if (ms < 400) ebur128_set_max_window(st, std::max(ms, 1ul));
    ebur128_add_frames_double(st, mono.data(), mono.size());
    if (ms < 400)
        ebur128_loudness_window(st, std::max(ms, 1ul), &out.lufs);
    else
        ebur128_loudness_global(st, &out.lufs);
    ebur128_destroy(&st);
    out.highShare = shareAbove(mono, 6000);
    return out;
}

// Effects share one loudness so none jumps out or gets lost; the music sits a few LU under
// them; nothing peaks above -3 dBFS after encoding or puts much of its energy into harsh highs.
TEST_F(AssetsTest, SoundsShareOneLoudnessAndKeepTheirPeaksLow) {
    const double effect = -16.0, music = -20.0, band = 1.5, ceiling = -3.0;
    for (const auto& a : withSuffix(".mp3")) {
        Mix_Chunk* c = Mix_LoadWAV(full(a.path).c_str());
        ASSERT_NE(c, nullptr) << a.path << ": " << Mix_GetError();
        const Level l = measure(*c);
        Mix_FreeChunk(c);
        const double target = endsWith(a.path, "Bg.mp3") ? music : effect;
        EXPECT_NEAR(l.lufs, target, band) << a.path << " is at " << l.lufs << " LUFS";
        EXPECT_LE(l.peakDb, ceiling) << a.path;
        EXPECT_LT(l.highShare, 0.25) << a.path << " is harsh";
    }
}

// The measures themselves, on sounds whose levels are known: a sine at -6 dBFS reads -9 LUFS
// at 1 kHz (where the loudness weighting is flat), long or short, and has its energy above
// 6 kHz only when it is pitched there; silence reads as nothing.
TEST_F(AssetsTest, SoundMeasuresReadKnownSounds) {
    const struct {
        double seconds, hz, lufs, highMin, highMax;
    } cases[] = {
        {2.0, 1000, -9.03, 0.0, 0.01}, {0.1, 1000, -9.03, 0.0, 0.01}, {1.0, 10000, NAN, 0.8, 1.0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.seconds << " s at " << k.hz << " Hz");
        std::vector<Sint16> samples;
        for (int i = 0; i < int(k.seconds * 44100); ++i) {
            const auto v = Sint16(16384 * std::sin(2 * M_PI * k.hz * i / 44100.0));
            samples.insert(samples.end(), {v, v});
        }
        Mix_Chunk c{};
        c.abuf = reinterpret_cast<Uint8*>(samples.data());
        c.alen = Uint32(samples.size() * sizeof(Sint16));
        const Level l = measure(c);
        if (!std::isnan(k.lufs)) {
            EXPECT_NEAR(l.lufs, k.lufs, 0.1);
        }
        EXPECT_NEAR(l.peakDb, -6.02, 0.05);
        EXPECT_GE(l.highShare, k.highMin);
        EXPECT_LE(l.highShare, k.highMax);
        std::fill(samples.begin(), samples.end(), 0);
        EXPECT_EQ(measure(c).lufs, -HUGE_VAL);
    }
}

TEST_F(AssetsTest, ParticleFilesParseAndNameAnExistingTexture) {
    for (const auto& a : withSuffix(".plist")) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(full(a.path).c_str())) << a.path;
        std::map<std::string, pugi::xml_node> values;
        for (pugi::xml_node key = doc.child("plist").child("dict").child("key"); key;
             key = key.next_sibling("key"))
            values[key.text().get()] = key.next_sibling();
        ASSERT_TRUE(values.count("texture")) << a.path;
        EXPECT_TRUE(loadPicture(values["texture"].text().get()))
            << a.path << " names a missing texture";
        // Bursts end by themselves, quickly.
        ASSERT_TRUE(values.count("duration")) << a.path;
        const double duration = values["duration"].text().as_double();
        EXPECT_GT(duration, 0.0) << a.path;
        EXPECT_LT(duration + values["life"].text().as_double(), 1.5 + 0.3) << a.path;
    }
}

TEST_F(AssetsTest, DialogFontOpens) {
    for (const auto& a : withSuffix(".ttf")) {
        TTF_Font* font = TTF_OpenFont(full(a.path).c_str(), 30);
        ASSERT_NE(font, nullptr) << a.path << ": " << TTF_GetError();
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(font, "Are you sure you want to start over?", &w, &h), 0);
        EXPECT_GT(w, 0);
        TTF_CloseFont(font);
    }
}

// Pictures whose size the screens' coordinates assume.
struct SizeCase {
    const char* path;
    int w, h;
};

TEST_F(AssetsTest, PicturesHaveTheSizesTheLayoutsAssume) {
    const SizeCase cases[] = {
        {"ui/default_popup.png", 450, 358},
        {"add_ingredients/bowl.png", 500, 520},
        {"fry_egg/pot.png", 490, 680},
        {"fry_egg/oil0.png", 298, 224},
        {"add_roll/Omelettes.png", 560, 530},
        {"add_roll/Omelettes_t.png", 560, 530},
        {"add_roll/Omelettes_b.png", 560, 530},
        {"add_roll/decoration frame.png", 600, 170},
        {"decoration/1.png", 560, 370},
        {"decoration/2.png", 560, 370},
        {"decoration/roll_back.png", 560, 370},
        {"decoration/roll_front.png", 560, 370},
        {"decoration/default_plate.png", 562, 340},
        {"gameBg.jpg", 720, 1138},
        {"dec_eat.jpg", 720, 1138},
        {"start/start_bg.jpg", 720, 1138},
    };
    for (const auto& c : cases) {
        Surface s = loadPicture(c.path);
        ASSERT_TRUE(s) << c.path;
        EXPECT_EQ(s->w, c.w) << c.path;
        EXPECT_EQ(s->h, c.h) << c.path;
    }
    // Every strip icon fits the 130-high strip; every plate can replace the default plate.
    for (const auto& a : loadTable()) {
        Surface s = loadPicture(a.path);
        if (a.path.find("_Icon/") != std::string::npos ||
            a.path.find("_icon/") != std::string::npos) {
            ASSERT_TRUE(s) << a.path;
            EXPECT_LE(s->h, 130) << a.path;
        }
        if (a.path.find("Category/plate/") != std::string::npos) {
            ASSERT_TRUE(s) << a.path;
            EXPECT_EQ(s->w, 562) << a.path;
            EXPECT_EQ(s->h, 340) << a.path;
        }
        // Each drink's vessel: its back and front lie on one canvas with the drink picture.
        if (a.path.find("drink/back/") != std::string::npos ||
            a.path.find("drink/front/") != std::string::npos) {
            ASSERT_TRUE(s) << a.path;
            EXPECT_EQ(s->w, 170) << a.path;
            EXPECT_EQ(s->h, 340) << a.path;
        }
    }
}

using Rgba = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
Rgba loadRgba(const std::string& rel) {
    Surface raw = loadPicture(rel);
    return Rgba(raw ? SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                SDL_FreeSurface);
}

Uint8 alphaAt(const SDL_Surface& s, int x, int y) {
    return static_cast<const Uint8*>(s.pixels)[y * s.pitch + x * 4 + 3];
}

// A drawing that runs into its canvas's edge is cut off on screen. Only what is meant to fill
// the screen from edge to edge may touch it: the backgrounds and the home screen's table.
TEST_F(AssetsTest, NoDrawingTouchesItsCanvasEdge) {
    const std::vector<std::string> fillers = {"start/table.png"};
    for (const auto& a : withSuffix(".png")) {
        if (std::find(fillers.begin(), fillers.end(), a.path) != fillers.end()) continue;
        Rgba s = loadRgba(a.path);
        ASSERT_TRUE(s) << a.path;
        int solid = 0;
        for (int x = 0; x < s->w; ++x)
            solid += (alphaAt(*s, x, 0) > 127) + (alphaAt(*s, x, s->h - 1) > 127);
        for (int y = 1; y + 1 < s->h; ++y)
            solid += (alphaAt(*s, 0, y) > 127) + (alphaAt(*s, s->w - 1, y) > 127);
        EXPECT_EQ(solid, 0) << a.path << " has solid pixels on its edge";
    }
}

bool solidAt(const SDL_Surface& s, int x, int yUp) {
    const int y = s.h - 1 - yUp;
    return x >= 0 && y >= 0 && x < s.w && y < s.h && alphaAt(s, x, y) > 127;
}

// The served dish lies on the plate at the plate's point (281, 154): the plate the child chose
// must show around it, and every fruit landing point must fall on the food, not beside it.
TEST_F(AssetsTest, TheDishLeavesThePlateInSightAndCarriesTheFruits) {
    Rgba plate = loadRgba("decoration/default_plate.png"), food = loadRgba("decoration/1.png");
    ASSERT_TRUE(plate && food);
    const int dx = 281 - food->w / 2, dy = 154 - food->h / 2;  // food origin in the plate
    int plateArea = 0, hidden = 0;
    for (int y = 0; y < plate->h; ++y)
        for (int x = 0; x < plate->w; ++x) {
            if (!solidAt(*plate, x, y)) continue;
            ++plateArea;
            hidden += solidAt(*food, x - dx, y - dy);
        }
    ASSERT_GT(plateArea, 0);
    EXPECT_LT(double(hidden) / plateArea, 0.5) << "the dish hides most of the plate";

    // A fruit lies on the food when its body does: the point and a ring as wide as most of the
    // fruit around it.
    const int landing[][2] = {{149, 188}, {260, 160}, {385, 102}, {405, 219},
                              {278, 269}, {275, 187}, {178, 269}};
    const double body = 26;
    for (const auto& p : landing)
        for (int k = 0; k <= 16; ++k) {
            const double a = k * 2 * M_PI / 16, r = k == 16 ? 0 : body;
            const int x = p[0] + int(std::lround(r * std::cos(a)));
            const int y = p[1] + int(std::lround(r * std::sin(a)));
            EXPECT_TRUE(solidAt(*food, x, y))
                << "a fruit landing at (" << p[0] << ", " << p[1] << ") hangs off the food at ("
                << x << ", " << y << ")";
        }
}

// The opaque pixels of a picture: its silhouette.
std::vector<bool> silhouette(const SDL_Surface& s) {
    std::vector<bool> mask(size_t(s.w) * s.h);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) mask[size_t(y) * s.w + x] = alphaAt(s, x, y) > 127;
    return mask;
}

// How much two silhouettes of one size cover alike: shared pixels over pixels of either.
double overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    size_t both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? double(both) / either : 1;
}

// A child tells the items of a strip apart by their shapes too, not only their colours: no two
// items of one strip (as they land on the food or the table) share most of their outline.
TEST_F(AssetsTest, ItemsOfOneStripHaveTheirOwnSilhouettes) {
    const struct {
        const char* pattern;
        int count;
    } strips[] = {
        {"add_roll/Foods/%d.png", 28},
        {"decoration/Category/drink/%d.png", 20},
        {"decoration/Category/fruit/%d.png", 20},
        {"decoration/Category/plate/%d.png", 21},
    };
    const double alike = 0.95;
    for (const auto& strip : strips) {
        std::vector<std::vector<bool>> masks;
        for (int i = 0; i < strip.count; ++i) {
            char path[64];
            std::snprintf(path, sizeof path, strip.pattern, i);
            Rgba s = loadRgba(path);
            ASSERT_TRUE(s) << path;
            masks.push_back(silhouette(*s));
            ASSERT_EQ(masks.back().size(), masks.front().size()) << path << " differs in size";
        }
        for (int i = 0; i < strip.count; ++i)
            for (int j = i + 1; j < strip.count; ++j)
                EXPECT_LT(overlap(masks[i], masks[j]), alike)
                    << strip.pattern << ": items " << i << " and " << j << " have one outline";
    }
}

// Where the screens put a picture at rest: its anchor's design-area height, the anchor's height
// in the picture, turn (degrees, clockwise) and scale, and the height nothing of it may cross.
struct AtRest {
    std::string path;
    double y, anchorY, turn, scale, limit;
};

// The highest opaque point of a picture placed so, in design units.
double topOf(const SDL_Surface& s, const AtRest& at) {
    const double c = std::cos(at.turn * M_PI / 180), sn = std::sin(at.turn * M_PI / 180);
    double top = -1e9;
    for (int py = 0; py < s.h; ++py)
        for (int px = 0; px < s.w; ++px) {
            if (alphaAt(s, px, py) <= 127) continue;
            for (const double cx : {0.0, 1.0})
                for (const double cy : {0.0, 1.0}) {
                    const double x = px + cx - s.w / 2.0, y = s.h * at.anchorY - (py + cy);
                    top = std::max(top, at.y + at.scale * (-x * sn + y * c));
                }
        }
    return top;
}

// The design area's top edge is the screen's on 2:3 and 3:4 phones: what rests near it must
// fit under it. The placed cup stands under the decoration strip, whose frame ends 320 under
// that edge: every drink's vessel, with its straw and what stands over its rim.
TEST_F(AssetsTest, NothingAtRestCrossesTheTopOfTheScreen) {
    std::vector<AtRest> cases = {
        {"add_ingredients/egg3.png", 870, 0.5, -60, 1, 960},  // the three eggs on the counter
        {"add_ingredients/egg3.png", 895, 0.5, 0, 1, 948},    // the top one with air over it
        {"add_ingredients/egg3.png", 878, 0.5, -50, 1, 960},
        {"add_ingredients/pepperX.png", 900, 0.5, 0, 1, 960},  // the shakers and the whisk
        {"add_ingredients/saltX.png", 900, 0.5, 0, 1, 960},
        {"add_ingredients/whrisk0.png", 850, 0.5, 0, 1, 960},
        {"fry_egg/oil.png", 860, 0.5, 0, 1, 948},  // the tools waiting beside the stove; air over
                                                   // the oil's spout
        {"fry_egg/butter.png", 890, 0.5, 0, 1.5, 960},
        {"fry_egg/bowl.png", 890, 0.5, 0, 1.5, 960},
    };
    for (const char* layer : {"back", "front"})
        for (int i = 0; i < 20; ++i)
            cases.push_back({std::string("decoration/Category/drink/") + layer + "/" +
                                 std::to_string(i) + ".png",
                             415, 0, 0, 1, 640});
    for (const auto& at : cases) {
        Rgba s = loadRgba(at.path);
        ASSERT_TRUE(s) << at.path;
        EXPECT_LT(topOf(*s, at), at.limit)
            << at.path << " at height " << at.y << " turned " << at.turn;
    }
}

// The bite mask must be opaque in the middle (it is a stencil) and clear at its corners.
TEST_F(AssetsTest, BiteMaskIsAnOpaqueShape) {
    Rgba s = loadRgba("eat.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(alphaAt(*s, s->w / 2, s->h / 2), 255);
    EXPECT_EQ(alphaAt(*s, 1, 1), 0);
    EXPECT_EQ(alphaAt(*s, s->w - 2, s->h - 2), 0);
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The README's pictures of a round are the demo's own shots (the round_pictures target copies
// them): each one it shows is a shot the demo takes, under the same name, and is there.
TEST_F(AssetsTest, ReadmeShowsTheDemosOwnShots) {
    const std::string root = std::string(TEST_SOURCE_DIR) + "/..";
    const std::string readme = readText(root + "/README.md"),
                      demo = readText(root + "/shell/demo.script");
    ASSERT_FALSE(readme.empty());
    ASSERT_FALSE(demo.empty());
    const std::string prefix = "docs/round/";
    int shown = 0;
    for (size_t at = readme.find(prefix); at != std::string::npos;
         at = readme.find(prefix, at + 1)) {
        const size_t end = readme.find(".png", at);
        if (end == std::string::npos) break;
        const std::string name = readme.substr(at + prefix.size(), end + 4 - at - prefix.size());
        if (name.find_first_of(" `()") != std::string::npos) continue;  // prose, not a picture
        ++shown;
        EXPECT_NE(demo.find("shot " + name + "\n"), std::string::npos)
            << name << " is no shot of the demo";
        EXPECT_TRUE(std::filesystem::exists(root + "/" + prefix + name)) << name << " is missing";
    }
    EXPECT_GE(shown, 7);
}

}  // namespace
