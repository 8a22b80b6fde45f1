/*
 * Checks that NativeMessageBox::show returns false and logs the message when no window can appear,
 * first with no display configured and then with one that can't be reached.
 */
#include "engine/platform/NativeMessageBox.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

class NativeMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("DISPLAY");
    }
};

TEST_F(NativeMessageBoxTest, WithoutADisplayTheMessageIsLoggedAtItsLevel) {
    struct Case {
        NativeMessageBox::Kind kind;
        LogLevel level;
    };
    for (Case c : {Case{NativeMessageBox::Kind::Information, LogLevel::Info},
                   Case{NativeMessageBox::Kind::Warning, LogLevel::Warning},
                   Case{NativeMessageBox::Kind::Error, LogLevel::Error}}) {
        // A new capture for each case, so the single match expected below can't come from an
        // earlier round.
        test::LogCapture log;
        EXPECT_FALSE(NativeMessageBox::show(c.kind, "Caiet", "Nu s-a putut porni: ăîșț"));
        EXPECT_EQ(log.find(c.level, "\"Caiet\": Nu s-a putut porni: ăîșț").size(), 1u);
    }
}

TEST_F(NativeMessageBoxTest, AnUnreachableDisplayIsLoggedToo) {
    // SetUp has removed WAYLAND_DISPLAY, so this X display is the one setting left to try; the
    // failed attempt must add its own "not shown" wording to the logged line.
    setenv("DISPLAY", ":97531", 1); // no X server answers there
    test::LogCapture log;
    EXPECT_FALSE(NativeMessageBox::show(NativeMessageBox::Kind::Warning, "Title", "text"));
    auto lines = log.find(LogLevel::Warning, "\"Title\": text");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not shown"), std::string::npos) << lines[0];
}

} // namespace
} // namespace engine
