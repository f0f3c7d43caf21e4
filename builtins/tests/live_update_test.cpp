// The update built-in through a fake update client that takes every branch, and the
// package-managed client that offers nothing.
#include "builtins_test_support.h"

#include "builtins/system/live_update_builtin.h"

#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_create.h"
#include "platform/gui/window_handles.h"
#include "platform/update/update_client.h"

#include <QWidget>

#include <string>
#include <vector>

namespace {

// Runs the kbr_live_update script command against a client whose answers the test sets and whose
// calls are written down in order. Each test therefore checks two things: the word the script gets
// back, and the exact chain of client calls behind it. The fixture installs the fake by address
// and takes it out again in TearDown. answer() empties the call list before it runs a script, so
// an expectation sees the calls of one command, while the answers, the key and the owner carry
// over from one command to the next.
class FakeUpdateClient : public UpdateClient {
public:
    int needed = 0, prepared = 0, agreed = 0, launched = 0, configuration_failed = 0;
    // Handed out through the error pointer by both the needed and the swapwell call, so one value
    // serves "check" and "manual".
    std::int32_t error = 0;
    std::vector<std::string> calls;
    std::string key;
    std::uint32_t owner = 0;

    int IsSwapwellNeeded(const std::string &k, std::int32_t *e, std::uint32_t o) override {
        note("needed", k, o);
        *e = error;
        return needed;
    }
    int Swapwell(const std::string &k, std::uint32_t o, std::int32_t *e, int mode) override {
        // The mode becomes part of the recorded text, which lets the expectations tell the
        // "swapwell 0" of "check" from the "swapwell 2" of "manual".
        note("swapwell " + std::to_string(mode), k, o);
        *e = error;
        return prepared;
    }
    int SwapwellMessage(const std::string &k, std::uint32_t o) override {
        note("message", k, o);
        return agreed;
    }
    int SwapwellLauncher(const std::string &k) override {
        // This call has no owner argument, so the remembered owner is passed back in and stays as
        // it was.
        note("launcher", k, owner);
        return launched;
    }
    int SwapwellConfiguration(const std::string &k, std::uint32_t o) override {
        note("configuration", k, o);
        return configuration_failed;
    }
    void SwapwellErrorMessage(std::uint32_t o, std::int32_t code) override {
        // Records the code without going through note(), so key and owner keep the values of the
        // call before.
        calls.push_back("error " + std::to_string(code));
    }

private:
    void note(const std::string &call, const std::string &k, std::uint32_t o) {
        calls.push_back(call);
        key = k;
        owner = o;
    }
};

class LiveUpdate : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        // The profile name ends up as the last part of the key that the client receives.
        TestApplicationObject().profile_name = "Designer";
        script_window("lu_dialog", WINDOW_DIALOG);
        InstallUpdateClient(&fake_);
    }
    void TearDown() override {
        // The installed client is a member of this fixture, so it has to be taken out before the
        // fixture goes away.
        InstallUpdateClient(nullptr);
        BuiltinsTest::TearDown();
    }
    std::string answer(const std::string &call) {
        fake_.calls.clear();
        script("lu_r = " + call);
        return text_of("lu_r");
    }
    FakeUpdateClient fake_;
};

using Calls = std::vector<std::string>;

// Each row gives the client's answers, then the script's answer and the calls. With needed at 1,
// "check" prepares and launches if prepared is 1; with needed at 2 it asks first and launches if
// agreed is 1. "manual" skips the needed call and launches for prepared 1 as well as 5, but not
// for 0.
TEST_F(LiveUpdate, EveryBranchOfTheCommands) {
    struct Case {
        const char *command;
        int needed, prepared, agreed, launched, configuration_failed;
        const char *answer;
        Calls calls;
    } cases[] = {
        {"config", 0, 0, 0, 0, 0, "unknown", {"configuration"}},
        {"config", 0, 0, 0, 0, 1, "no", {"configuration"}},
        {"manual", 0, 1, 0, 1, 0, "yes", {"swapwell 2", "launcher"}},
        {"manual", 0, 5, 0, 0, 0, "no", {"swapwell 2", "launcher"}},
        {"manual", 0, 0, 0, 1, 0, "unknown", {"swapwell 2"}},
        {"check", 1, 1, 0, 1, 0, "yes", {"needed", "swapwell 0", "launcher"}},
        {"check", 1, 1, 0, 0, 0, "no", {"needed", "swapwell 0", "launcher"}},
        {"check", 1, 2, 0, 1, 0, "unknown", {"needed", "swapwell 0"}},
        {"check", 2, 0, 1, 1, 0, "yes", {"needed", "message", "launcher"}},
        {"check", 2, 0, 0, 1, 0, "unknown", {"needed", "message"}},
        {"check", 0, 1, 1, 1, 0, "unknown", {"needed"}},
    };
    for (const Case &c : cases) {
        fake_.needed = c.needed;
        fake_.prepared = c.prepared;
        fake_.agreed = c.agreed;
        fake_.launched = c.launched;
        fake_.configuration_failed = c.configuration_failed;
        EXPECT_EQ(answer(std::string("kbr_live_update lu_dialog, \"") + c.command + "\""), c.answer)
            << c.command << " " << c.needed << c.prepared << c.agreed << c.launched;
        EXPECT_EQ(fake_.calls, c.calls) << c.command;
        EXPECT_EQ(fake_.key, "Software\\Kolbrecht\\Designer");
    }
}

// Needed and prepared stay 0 here, so no branch goes on to the launcher and a message can come
// from the error code alone. The code 34 ends silently, while -34 is shown.
TEST_F(LiveUpdate, OnlyTheUsersErrorsAreShown) {
    for (std::int32_t code : {-8, -11, -31, -34}) {
        fake_.error = code;
        EXPECT_EQ(answer("kbr_live_update lu_dialog, \"check\""), "unknown");
        EXPECT_EQ(fake_.calls, (Calls{"needed", "error " + std::to_string(code)}));
    }
    for (std::int32_t code : {-5, 0, 34}) {
        fake_.error = code;
        EXPECT_EQ(answer("kbr_live_update lu_dialog, \"manual\""), "unknown");
        EXPECT_EQ(fake_.calls, Calls{"swapwell 2"}) << code;
    }
}

// An object without an open window answers "no", but a missing or non-text command on an open
// window answers "unknown". In both cases the client must not be reached.
TEST_F(LiveUpdate, AClosedWindowOrNoCommandCallsNothing) {
    Symbol *stray = fresh_object("lu_stray");
    EXPECT_EQ(answer(std::string("kbr_live_update ") + get_symbol_name(stray) + ", \"check\""),
              "no");
    EXPECT_TRUE(fake_.calls.empty());
    EXPECT_EQ(answer("kbr_live_update lu_dialog, \"\""), "unknown");
    EXPECT_EQ(answer("kbr_live_update lu_dialog, 4"), "unknown");
    EXPECT_TRUE(fake_.calls.empty());
}

TEST_F(LiveUpdate, ALogicalWindowMeansTheMainFrame) {
    QWidget *saved = ApplicationMainWindow();
    QWidget main_frame;
    SetApplicationMainWindow(&main_frame);
    EXPECT_EQ(answer("kbr_live_update yes, \"check\""), "unknown");
    // Put back before the checks, because main_frame is a local and the application must not keep
    // pointing to it.
    SetApplicationMainWindow(saved);
    EXPECT_EQ(fake_.calls, Calls{"needed"});
    EXPECT_EQ(fake_.owner, handle_of(&main_frame));
}

TEST_F(LiveUpdate, ThePackageManagerUpdatesSoNothingIsOffered) {
    // Null replaces the fake with the client that offers nothing; lu_dialog is still open, so the
    // answer does not come from a missing window.
    InstallUpdateClient(nullptr);
    for (const char *command : {"check", "manual", "config"})
        EXPECT_EQ(answer(std::string("kbr_live_update lu_dialog, \"") + command + "\""), "unknown");
}

} // namespace
