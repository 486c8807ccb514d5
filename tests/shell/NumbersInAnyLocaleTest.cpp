// Numbers read and written the same whatever the process locale: inside a JVM it comes from
// the environment, and with a decimal comma a saved 0.5 read as 0 and the trace's times as
// "0,500".
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/storage/FloatText.h"
#include "shell/InputScript.h"
#include "tests/support/TempFolder.h"

namespace {

/// The process runs in a locale with a decimal comma, made for the test from the system's
/// locale sources.
class NumbersInAnyLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string make =
            "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8") + "' 2>/dev/null";
        ASSERT_EQ(std::system(make.c_str()), 0) << "localedef (the locales package) is needed";
        setenv("LOCPATH", folder.path().c_str(), 1);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 0.5);
        ASSERT_EQ(std::string(text), "0,5") << "the locale has a decimal comma";
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
    const testsupport::TempFolder folder{"locale"};
};

TEST_F(NumbersInAnyLocaleTest, EveryReaderAndWriterUsesTheDecimalPoint) {
    float stored = 0;
    EXPECT_TRUE(engine::FloatText::parse("0.5", stored));
    EXPECT_EQ(stored, 0.5f) << "a saved volume";
    EXPECT_EQ(engine::FloatText::format(0.25f), "0.25");
    EXPECT_EQ(engine::FloatText::format(1e20f), "1e+20");

    EXPECT_EQ(engine::Trace::format(0.5, "music", {{"value", 0.25}}),
              R"({"t":0.500,"ev":"music","value":0.25})");

    InputScript::Error error;
    const auto script = InputScript::parse("wait 0.5\ntap 320.5 900.25\n", error);
    ASSERT_TRUE(script) << error.text();
    EXPECT_EQ(script->events()[0].frames, 30);
    EXPECT_EQ(script->events()[1].x, 320.5f);
    EXPECT_EQ(InputScript::formatLine(script->events()[1]), "down 320.5 900.25");
    EXPECT_EQ(InputScript::formatLine(script->events()[0]), "wait 0.500");
    EXPECT_EQ(InputScript::roundTrip(12.5f), 12.5f);

    engine::ParticleConfig config;
    ASSERT_TRUE(
        config.loadText("<plist><dict><key>life</key><real>0.5</real>"
                        "</dict></plist>",
                        "life.plist"));
    EXPECT_EQ(config.life.value, 0.5f);

    std::vector<std::string> lines;
    engine::Log::setListener([&lines](const std::string& line) { lines.push_back(line); });
    engine::Log::print("volume %.2f", 0.5);
    engine::Log::setListener(nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"volume 0.50"});
}

}  // namespace
