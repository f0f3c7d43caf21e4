/*
 * Tests the utility library's texts, exception and progress interface. The text cases rely on
 * letters being folded inside comparisons and searches while the stored characters stay as given.
 * For the progress interface, a recording meter turns calls into lines of text, so one comparison
 * checks both the calls and their order.
 */
#include "util/file_string.h"
#include "util/mero_exception.h"
#include "util/progress_meter.h"
#include "util/std_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(MeroException, CarriesItsTextByValue) {
    try {
        throw mero::MeroException("cannot drag this item");
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "cannot drag this item");
    }
    // Null is accepted and reads back as empty text.
    EXPECT_STREQ(mero::MeroException(nullptr).what(), "");
}

TEST(StdString, ComparesAndSearchesWithoutCase) {
    EXPECT_EQ(mero::StdString("/Photos/A.JPG"), mero::StdString("/photos/a.jpg"));
    EXPECT_LT(mero::StdString("abc"), mero::StdString("ABD"));
    // The two shared characters are equal, so the shorter text sorts first.
    EXPECT_LT(mero::StdString("ab"), mero::StdString("ABC"));
    EXPECT_NE(mero::StdString("a"), mero::StdString("b"));
    // Letters fold to lower case, other bytes stay: "Z" sorts after "[", which lies between
    // the two cases.
    EXPECT_GT(mero::StdString("Z"), mero::StdString("["));
    const mero::StdString path("/home/User/Pic.PNG");
    EXPECT_EQ(path.find("user"), 6u);
    // The last match is the upper-case P at 15, found by searching for a lower-case one.
    EXPECT_EQ(path.rfind('p'), 15u);
    EXPECT_EQ(path.find("#"), mero::StdString::npos);
    // A single character read out compares exactly.
    EXPECT_NE(path[6], 'u');
}

TEST(StdString, HoldsAndEditsAText) {
    mero::StdString s;
    EXPECT_TRUE(s.IsEmpty());
    s.Set("Desktop");
    EXPECT_STREQ(s.c_str(), "Desktop");
    EXPECT_EQ(s.Length(), 7u);
    s += "/";
    s += mero::StdString("Pictures");
    EXPECT_STREQ(s.c_str(), "Desktop/Pictures");
    // Removes the 8 characters of "Desktop/", which leaves "Pictures".
    s.erase(0, 8);
    EXPECT_EQ(s.substr(0, 3), mero::StdString("PIC"));
    s.Set(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(mero::StdString(static_cast<const char *>(nullptr)).IsEmpty());
}

TEST(FileString, DriveIsTheCharacterBeforeTheFirstColonFromTheSecondOn) {
    struct Case {
        const char *path;
        char drive;
    };
    // In "xyzD:\\a" the colon is at 4, so the answer is the character at 3. A colon at 0 is not
    // seen because the search starts at 1, and in "a::" the one at 1 is found first.
    const Case cases[] = {{"c:\\pictures", 'c'},
                          {"C:\\pictures", 'C'},
                          {"xyzD:\\a", 'D'},
                          {":\\a", 0},
                          {"a::", 'a'},
                          {"/home/u", 0},
                          {"", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(mero::FileString(c.path).drive(), c.drive) << c.path;
    EXPECT_EQ(mero::FileString(mero::StdString("e:/x")).drive(), 'e');
}

namespace {

// Records the operations it gets, through the base interface.
class RecordingMeter : public mero::ProgressMeter2 {
public:
    std::vector<std::string> calls;
    void title(const char *text) override { note("title", text); }
    void numberOfSteps(int count) override { note("steps", std::to_string(count)); }
    void reset(const char *text) override { note("reset", text); }
    void step(int id) override { note("step", std::to_string(id)); }
    void step(const char *text) override { note("step", text); }
    void pushRange() override { calls.push_back("push"); }
    // No range is ever saved here, so there is none to go back to.
    bool popRange() override {
        calls.push_back("pop");
        return false;
    }

private:
    // Joins the two with one space: "steps" and "3" give "steps 3".
    void note(const char *operation, const std::string &argument) {
        std::string call = operation;
        call += ' ';
        call += argument;
        calls.push_back(call);
    }
};

} // namespace

TEST(ProgressMeter, OperationsReachTheMeterThroughTheBase) {
    RecordingMeter meter;
    mero::ProgressMeter &base = meter;
    base.title("Copying...");
    base.numberOfSteps(3);
    base.step("a.jpg");
    // The literal 0 matches step(int) exactly, so it does not go to the pointer overload as a null
    // text.
    base.step(0);
    meter.pushRange();
    EXPECT_FALSE(meter.popRange());
    // The recorder does not override this, so the base's default answers and no call is recorded.
    EXPECT_FALSE(base.cancelled());
    EXPECT_EQ(meter.calls, (std::vector<std::string>{"title Copying...", "steps 3", "step a.jpg",
                                                     "step 0", "push", "pop"}));
}
