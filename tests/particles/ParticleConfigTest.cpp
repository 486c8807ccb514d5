/*
 * Checks how ParticleConfig turns property-list text into particle settings, what it falls back
 * on, and what it reports. Tests build fragments with real(), wrap them with plist(), and hand
 * them to loadText; loadFile is tried with a path that does not exist and with a file under a
 * temporary asset root. The fixture gathers every log line in a vector, so a test can check the
 * number and wording of complaints beside the loaded fields. That vector keeps growing within a
 * test, which is why the loops clear it before each case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/storage/Files.h"
#include "tests/particles/ParticleTestSupport.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

class ParticleConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
        // The listener holds a raw pointer to this fixture, so it may stay installed only as long
        // as the fixture lives.
        Log::setListener([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // Must happen before the fixture is destroyed: a line logged later would otherwise be
        // pushed into a dead vector.
        Log::setListener(nullptr);
        Log::setQuiet(false);
    }
    // Starts empty for each test, because GoogleTest builds a new fixture object for every one.
    std::vector<std::string> logLines;
};

TEST_F(ParticleConfigTest, ReadsEveryKey) {
    const std::string text = plist(
        "<key>texture</key><string>particles/star.png</string>" + real("duration", 0.3) +
        "<key>maxParticles</key><integer>40</integer>" + real("emissionRate", 120) +
        real("life", 0.8) + real("lifeVariance", 0.3) + real("angle", 45) +
        real("angleVariance", 180) + real("speed", 220) + real("speedVariance", 60) +
        real("gravityX", 10) + real("gravityY", -300) + real("radialAccel", 5) +
        real("radialAccelVariance", 1) + real("tangentialAccel", 7) +
        real("tangentialAccelVariance", 2) + real("positionVarianceX", 8) +
        real("positionVarianceY", 9) + real("startSize", 40) + real("startSizeVariance", 4) +
        real("endSize", 10) + real("endSizeVariance", 3) + real("startSpin", 15) +
        real("startSpinVariance", 5) + real("endSpin", 90) + real("endSpinVariance", 6) +
        real("startColorRed", 0.1) + real("startColorGreen", 0.2) + real("startColorBlue", 0.3) +
        real("startColorAlpha", 0.4) + real("startColorVarianceRed", 0.01) +
        real("startColorVarianceGreen", 0.02) + real("startColorVarianceBlue", 0.03) +
        real("startColorVarianceAlpha", 0.04) + real("endColorRed", 0.5) +
        real("endColorGreen", 0.6) + real("endColorBlue", 0.7) + real("endColorAlpha", 0.8) +
        real("endColorVarianceRed", 0.05) + real("endColorVarianceGreen", 0.06) +
        real("endColorVarianceBlue", 0.07) + real("endColorVarianceAlpha", 0.08) +
        "<key>additive</key><true/><key>somethingElse</key><real>1</real>");
    ParticleConfig c;
    ASSERT_TRUE(c.loadText(text, "all.plist"));
    // The text ends with a key, somethingElse, that matches no setting. An empty log shows that
    // unknown keys are passed over silently and do not make the load fail.
    EXPECT_TRUE(logLines.empty());

    EXPECT_EQ(c.texture, "particles/star.png");
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_TRUE(c.additive);
    // Pairs each numeric key with the field it must reach. The key name is carried along because
    // all rows share one assertion, and only the printed name tells which row failed.
    const struct {
        const char* name;
        float actual, expected;
    } values[] = {
        {"duration", c.duration, 0.3f},
        {"emissionRate", c.emissionRate, 120},
        {"life", c.life.value, 0.8f},
        {"lifeVariance", c.life.variance, 0.3f},
        {"angle", c.angle.value, 45},
        {"angleVariance", c.angle.variance, 180},
        {"speed", c.speed.value, 220},
        {"speedVariance", c.speed.variance, 60},
        {"gravityX", c.gravity.x, 10},
        {"gravityY", c.gravity.y, -300},
        {"radialAccel", c.radialAccel.value, 5},
        {"radialAccelVariance", c.radialAccel.variance, 1},
        {"tangentialAccel", c.tangentialAccel.value, 7},
        {"tangentialAccelVariance", c.tangentialAccel.variance, 2},
        {"positionVarianceX", c.positionVariance.x, 8},
        {"positionVarianceY", c.positionVariance.y, 9},
        {"startSize", c.startSize.value, 40},
        {"startSizeVariance", c.startSize.variance, 4},
        {"endSize", c.endSize.value, 10},
        {"endSizeVariance", c.endSize.variance, 3},
        {"startSpin", c.startSpin.value, 15},
        {"startSpinVariance", c.startSpin.variance, 5},
        {"endSpin", c.endSpin.value, 90},
        {"endSpinVariance", c.endSpin.variance, 6},
        {"startColorRed", c.startColor.r, 0.1f},
        {"startColorGreen", c.startColor.g, 0.2f},
        {"startColorBlue", c.startColor.b, 0.3f},
        {"startColorAlpha", c.startColor.a, 0.4f},
        {"startColorVarianceRed", c.startColorVariance.r, 0.01f},
        {"startColorVarianceGreen", c.startColorVariance.g, 0.02f},
        {"startColorVarianceBlue", c.startColorVariance.b, 0.03f},
        {"startColorVarianceAlpha", c.startColorVariance.a, 0.04f},
        {"endColorRed", c.endColor.r, 0.5f},
        {"endColorGreen", c.endColor.g, 0.6f},
        {"endColorBlue", c.endColor.b, 0.7f},
        {"endColorAlpha", c.endColor.a, 0.8f},
        {"endColorVarianceRed", c.endColorVariance.r, 0.05f},
        {"endColorVarianceGreen", c.endColorVariance.g, 0.06f},
        {"endColorVarianceBlue", c.endColorVariance.b, 0.07f},
        {"endColorVarianceAlpha", c.endColorVariance.a, 0.08f},
    };
    // Compares within a few float steps, since decimals such as 0.3 have no exact binary form and
    // pass through text on the way.
    for (const auto& v : values) EXPECT_FLOAT_EQ(v.actual, v.expected) << v.name;
}

TEST_F(ParticleConfigTest, MissingKeysTakeTheirDefaults) {
    ParticleConfig c;
    // Gives just enough to show the derived defaults: 50 particles over a life of 2 s make an
    // emission rate of 25 per second, and endSpin takes the 30 given for startSpin.
    ASSERT_TRUE(c.loadText(plist(real("life", 2) + real("startSpin", 30) +
                                 "<key>maxParticles</key><integer>50</integer>"),
                           "few.plist"));
    EXPECT_EQ(c.texture, "");
    // A marker value and not a measured time, so it is compared exactly.
    EXPECT_EQ(c.duration, ParticleConfig::kEndless);
    EXPECT_FLOAT_EQ(c.emissionRate, 25);   // maxParticles / life
    EXPECT_FLOAT_EQ(c.endSpin.value, 30);  // follows the start spin
    EXPECT_FLOAT_EQ(c.angle.value, 90);
    EXPECT_FLOAT_EQ(c.speed.value, 100);
    EXPECT_FLOAT_EQ(c.startSize.value, 16);
    // Unlike endSpin, which already holds the copied start value after loading, endSize keeps a
    // marker that whoever reads the config has to resolve.
    EXPECT_EQ(c.endSize.value, ParticleConfig::kSameAsStart);
    EXPECT_FLOAT_EQ(c.startColor.a, 1);
    EXPECT_FLOAT_EQ(c.endColor.a, 0);
    EXPECT_FLOAT_EQ(c.endColor.r, 1);
    EXPECT_EQ(c.gravity, Vec2());
    EXPECT_FALSE(c.additive);

    ParticleConfig none;
    // An empty dictionary is a valid description: it loads, logs nothing and leaves pure defaults.
    // The rate of 100 fits the same division, 100 particles over a life of 1 s.
    ASSERT_TRUE(none.loadText(plist(""), "empty-dict.plist"));
    EXPECT_EQ(none.maxParticles, 100);
    EXPECT_FLOAT_EQ(none.emissionRate, 100);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ParticleConfigTest, BrokenDescriptionsLogOneLineNamingThem) {
    // Four ways to fail: text that is no XML, a plist holding an array where the dictionary
    // belongs, a dictionary without the plist element around it, and a document cut inside a
    // closing tag. The last is refused even though its value could be read up to the cut.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"not-xml.plist", "this is { not xml"},
        {"no-dict.plist", "<plist version=\"1.0\"><array/></plist>"},
        {"wrong-root.plist", "<dict><key>life</key><real>1</real></dict>"},
        {"truncated.plist", "<plist><dict><key>life</key><real>1</re"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        ParticleConfig config;
        EXPECT_FALSE(config.loadText(c.text, c.name));
        // Asserted and not just expected, because the next line indexes the first entry.
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(c.name), std::string::npos) << logLines[0];
    }

    logLines.clear();
    ParticleConfig config;
    // A file that cannot be read keeps the same contract as broken text: false, and one line
    // naming the path that was asked for.
    EXPECT_FALSE(config.loadFile("no/such/file.plist"));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("no/such/file.plist"), std::string::npos);
}

TEST_F(ParticleConfigTest, BadValueKeepsTheDefaultWithOneLine) {
    // Words, a decimal comma, a number with junk after it; blanks around a number are fine.
    for (const char* bad : {"fast", "0,85", "480abc", "1 2"}) {
        logLines.clear();
        ParticleConfig c;
        // A bad value costs only its own key. The load still succeeds, and life, which comes after
        // the bad speed, is read normally.
        ASSERT_TRUE(c.loadText(
            plist("<key>speed</key><real>" + std::string(bad) + "</real>" + real("life", 3)),
            "bad.plist"));
        // The whole text has to be a number. A parser that stops at the first odd character would
        // give 480 for "480abc" and 1 for "1 2", where the default of 100 is wanted.
        EXPECT_FLOAT_EQ(c.speed.value, 100) << bad;
        EXPECT_FLOAT_EQ(c.life.value, 3);
        ASSERT_EQ(logLines.size(), 1u) << bad;
        EXPECT_NE(logLines[0].find("speed"), std::string::npos);
    }
    ParticleConfig c;
    ASSERT_TRUE(c.loadText(plist("<key>speed</key><real> 42 </real>"), "blanks.plist"));
    EXPECT_FLOAT_EQ(c.speed.value, 42);
}

TEST_F(ParticleConfigTest, HugeOrNonFiniteNumbersAreRefusedOrClamped) {
    // The count is held within 0 to 10000. Values such as 1e30 and -1e20 fit a float but no int,
    // and converting them directly is undefined in C++, so the limits have to be applied before
    // the conversion.
    const struct {
        const char* value;
        int maxParticles;
    } counts[] = {{"1e9", 10000},
                  {"2147483647", 10000},
                  {"1e30", 10000},
                  {"10000", 10000},
                  // Below zero is as far outside: -1e20 is no int either.
                  {"-1e20", 0},
                  {"-2147483649", 0},
                  {"-1", 0}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.value);
        logLines.clear();
        ParticleConfig config;
        ASSERT_TRUE(config.loadText(
            plist(std::string("<key>maxParticles</key><real>") + c.value + "</real>"), "big"));
        EXPECT_EQ(config.maxParticles, c.maxParticles);
        // Clamping logs one line, but 10000 is the limit itself and passes without a word. The
        // std::string makes this a comparison of text; two char pointers would compare addresses.
        EXPECT_EQ(logLines.size(), c.value == std::string("10000") ? 0u : 1u);
    }
    // 1e40 lies beyond the largest float, about 3.4e38, so it is treated like infinity and
    // refused, whereas 1e30 above is finite and gets clamped.
    for (const char* bad : {"inf", "-inf", "nan", "1e40"}) {
        SCOPED_TRACE(bad);
        logLines.clear();
        ParticleConfig config;
        ASSERT_TRUE(config.loadText(plist(std::string("<key>maxParticles</key><real>") + bad +
                                          "</real><key>duration</key><real>" + bad + "</real>"),
                                    "odd"));
        // Refused means back to the default of 100, not pushed to either limit, even for the
        // infinities.
        EXPECT_EQ(config.maxParticles, 100);
        EXPECT_EQ(config.duration, ParticleConfig().duration);
        // One line for each of the two bad keys.
        EXPECT_EQ(logLines.size(), 2u);
    }
}

TEST_F(ParticleConfigTest, ReadsFilesUnderTheAssetRoot) {
    const testsupport::TempFolder temp("particle-config");
    const std::filesystem::path dir = temp.path();
    std::filesystem::create_directories(dir / "fx");
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before loadFile opens it.
    std::ofstream(dir / "fx" / "burst.plist") << plist(real("duration", 0.25));
    // From here on loadFile is given only the path relative to this folder.
    Files::getInstance()->setAssetRoot(dir.string() + "/");
    ParticleConfig c;
    EXPECT_TRUE(c.loadFile("fx/burst.plist"));
    EXPECT_FLOAT_EQ(c.duration, 0.25f);
}

}  // namespace
