// The web engine's sandbox as root: turned off before the engine's first use, said once, and
// a setting of the user's own left as it is.
#include "platform/html/web_sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr const char *SETTING = "QTWEBENGINE_DISABLE_SANDBOX";

class WebSandbox : public testing::Test {
protected:
    void SetUp() override {
        if (const char *v = std::getenv(SETTING)) saved = v;
        unsetenv(SETTING);
    }
    void TearDown() override {
        if (saved)
            setenv(SETTING, saved->c_str(), 1);
        else
            unsetenv(SETTING);
    }
    std::optional<std::string> saved;
};

} // namespace

TEST_F(WebSandbox, AnOrdinaryUserKeepsTheSandbox) {
    EXPECT_EQ(TurnOffWebSandboxForRoot(false), nullptr);
    EXPECT_EQ(std::getenv(SETTING), nullptr);
}

TEST_F(WebSandbox, RootTurnsItOffAndSaysSoOnce) {
    const char *note = TurnOffWebSandboxForRoot(true);
    ASSERT_NE(note, nullptr);
    EXPECT_NE(std::string(note).find("without its sandbox"), std::string::npos);
    ASSERT_NE(std::getenv(SETTING), nullptr);
    EXPECT_STREQ(std::getenv(SETTING), "1");
    EXPECT_EQ(TurnOffWebSandboxForRoot(true), nullptr) << "said once";
}

TEST_F(WebSandbox, ASettingOfTheUsersOwnStands) {
    setenv(SETTING, "0", 1);
    EXPECT_EQ(TurnOffWebSandboxForRoot(true), nullptr);
    EXPECT_STREQ(std::getenv(SETTING), "0");
}
