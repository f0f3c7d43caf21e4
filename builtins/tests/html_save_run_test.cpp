// The save run's built-ins against a generator of the tests' own in the program's folder.
#include "builtins_test_support.h"

#include "app/windows/cpr_win.h"
#include "builtins/library/html_save_run.h"
#include "testing/temp_folder.h"

#include "engine/kelgen.h"
#include "engine/xtmain.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class HtmlSaveRun : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        SetHtmlGeneratorFile("libbuiltins_test_html_generator.so");
        page = open_page("hs_page", "");
        script("hs_site = \"hs_site\"");
    }
    void TearDown() override {
        if (HtmlGeneratorLoaded()) run("done = end_save_html");
        set_reference_path(nullptr);
        SetHtmlGeneratorFile("libzarnHtmls.so");
        BuiltinsTest::TearDown();
    }
    int answer(const std::string &call) {
        script("answered = " + call);
        return int_of("answered");
    }
    std::string begin(const std::string &folder) {
        return "begin_save_html \"" + folder + "\", hs_site, hs_page";
    }
    static std::string read(const std::string &file) {
        std::ifstream in(file);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    CPR_WIN *page = nullptr;
    testing_support::TempFolder folder{"html_save_run"};
};

TEST_F(HtmlSaveRun, ARunLoadsTheGeneratorOnceAndEndingAlwaysUnloadsIt) {
    ASSERT_NE(page, nullptr);
    const std::string out = folder.path().string();
    EXPECT_EQ(answer("save_html_page \"x.htm\", 1, hs_page"), -2);
    EXPECT_EQ(answer("end_save_html"), -2);

    set_reference_path("/reference/folder");
    ASSERT_EQ(answer(begin(out)), 0);
    EXPECT_TRUE(HtmlGeneratorLoaded());
    // Both folders reach the generator, each as given.
    EXPECT_EQ(read(out + "/start.txt"), out + "\n/reference/folder\n");
    EXPECT_EQ(answer(begin(out)), -3);

    const std::string file = out + "/one.htm";
    ASSERT_EQ(answer("save_html_page \"" + file + "\", 1, hs_page"), 0);
    std::int32_t r[4] = {};
    page->GetPageRect(r, false);
    EXPECT_EQ(read(file), "page 1 " + std::to_string(r[0]) + " " + std::to_string(r[1]) + " " +
                              std::to_string(r[2]) + " " + std::to_string(r[3]) + "\n");
    EXPECT_EQ(answer("save_html_page \"" + out + "/answer6.htm\", 2, hs_page"), -6);
    EXPECT_EQ(answer("save_html_page \"" + file + "\", 1.5, hs_page"), -4);
    EXPECT_EQ(answer("save_html_page \"\", 1, hs_page"), -4);
    EXPECT_EQ(answer("save_html_page \"" + file + "\", 1, hs_site"), -4);
    EXPECT_TRUE(HtmlGeneratorLoaded());

    EXPECT_EQ(answer("end_save_html"), 3);
    EXPECT_FALSE(HtmlGeneratorLoaded());
    EXPECT_EQ(answer("end_save_html"), -2);
}

TEST_F(HtmlSaveRun, BadArgumentsLoadNothingAndAnErrorAnswerKeepsTheRunOpen) {
    ASSERT_NE(page, nullptr);
    set_variable("hs_text", TYPE_TEXT, 0, 0, folder.path().string().c_str());
    EXPECT_EQ(answer("begin_save_html hs_text, hs_site, hs_page"), -4);
    EXPECT_EQ(answer("begin_save_html \"" + folder.path().string() + "\", hs_site, hs_site"), -4);
    EXPECT_FALSE(HtmlGeneratorLoaded());

    SetHtmlGeneratorFile("libno_such_generator.so");
    EXPECT_EQ(answer(begin(folder.path().string())), -1);
    EXPECT_FALSE(HtmlGeneratorLoaded());

    SetHtmlGeneratorFile("libbuiltins_test_html_generator.so");
    const std::string failing = folder.path().string() + "/answer5";
    std::filesystem::create_directories(failing);
    EXPECT_EQ(answer(begin(failing)), -5);
    EXPECT_TRUE(HtmlGeneratorLoaded());
    EXPECT_EQ(answer("end_save_html"), 3);
}

} // namespace
