// Documents and programs started through the desktop, with recording stand-ins for the
// desktop's opener and the print spooler on the path; folders made; image sizes, the place of
// a scaled picture and image file conversion; the ActiveX list.
#include "builtins_test_support.h"

#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "app/windows/page_transitions.h"
#include "builtins/shell/settings_change.h"
#include "builtins/shell/shell_builtins.h"
#include "canvas/image_messages.h"
#include "engine/slot_lookup.h"
#include "engine/xtmain.h"
#include "records/gpk_records.h"

#include "testing/temp_folder.h"

#include "platform/gui/input_state.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QString>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each test runs with a search path that holds just the recording programs, and works in a
// temporary folder. A script call starts a recorder, the recorder writes the file named by
// record(), and recorded() waits for that file, reads it and removes it. Picture helpers make
// image files and pages that show them.
class ShellBuiltins : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        saved_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The folder must exist before recorder() writes programs into it.
        std::filesystem::create_directory(bin());
        // The path is replaced, not extended, so a real opener or spooler on the machine cannot be
        // found by a search.
        setenv("PATH", bin().c_str(), 1);
        for (const char *name : {"xdg-open", "lp"})
            recorder(name);
        saved_folder_ = std::filesystem::current_path();
    }
    void TearDown() override {
        // Tests may have moved into the temporary folder; the process leaves it here, before
        // folder_ is destroyed.
        std::filesystem::current_path(saved_folder_);
        setenv("PATH", saved_path_.c_str(), 1);
        BuiltinsTest::TearDown();
    }
    std::string answer(const std::string &call) {
        script("sh_r = " + call);
        return text_of("sh_r");
    }
    std::string bin() const { return folder_.file("bin"); }
    std::string record() const { return folder_.file("record"); }
    // A program that writes its name, working folder and arguments, one a line.
    void recorder(const std::string &name) {
        // The name may lead out of bin, as "../tools/run" does, if that folder exists. The script
        // writes to a ".part" file and then renames it, so that a waiting test never reads half a
        // record. It calls /bin/mv by its full path because PATH has no system folders during a
        // test.
        const std::string path = bin() + "/" + name;
        std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"${0##*/}\" \"$PWD\" \"$@\" > \""
                            << record() << ".part\" && /bin/mv \"" << record() << ".part\" \""
                            << record() << "\"\n";
        ::chmod(path.c_str(), 0755);
    }
    // The lines the started program recorded.
    std::vector<std::string> recorded() {
        // The started program runs on its own, so the record is awaited for up to ten seconds. On
        // a timeout the empty list makes the caller's comparison fail.
        if (!QTest::qWaitFor([&] { return std::filesystem::exists(record()); }, 10000)) return {};
        std::ifstream in(record());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        // Removing the record makes the next call wait for a new one, and lets a test check that
        // nothing was started.
        std::filesystem::remove(record());
        return lines;
    }

    // A picture of the size in the test's folder.
    std::string picture(const std::string &name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        const std::string path = folder_.file(name);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }
    // A page showing the picture file `file` as its one canvas image, made from `name`.
    CPR_WIN *page_with_picture(const std::string &page, const std::string &name,
                               const std::string &file) {
        // The picture is given by its bare file name, so the reference path must point at the
        // test's folder while the page opens. It is unset again so that it does not help later
        // lookups.
        set_reference_path(folder_.path().string().c_str());
        CPR_WIN *w =
            open_page(page, name + " = \"" + name + "\"\n" + //
                                "remember " + name + ", \"name\", \"" + file + "\"\n" +
                                "remember " + name + ", \"col\", 10\n" + //
                                "remember " + name + ", \"row\", 10\n" + //
                                "remember " + page + ", \"10000\", \"G_IMAGE\", " + name + "\n");
        set_reference_path(nullptr);
        // Null covers a page that did not open as well as one whose first object has no image, so
        // callers need a single check.
        return w && w->gpkList && w->gpkList->first && w->gpkList->first->image ? w : nullptr;
    }
    // A point keeps x as the slot's value and y as its certification. Anything that is not an int
    // reads as -1.
    static int slot_number(Symbol *frame, const char *slot, bool certification) {
        Symbol *v = certification ? slot_certification(frame, slot) : KelGetAttr(frame, slot);
        return value_type(v) == TYPE_INT ? value_int(v) : -1;
    }

    testing_support::TempFolder folder_{"shell_builtins"};
    std::string saved_path_;
    std::filesystem::path saved_folder_;
};

// The file name holds a blank, a semicolon and a dollar sign. It must arrive as one unchanged
// argument, which shows that no shell has read it. The spooler runs in the document's folder while
// the test's own current folder stays the same.
TEST_F(ShellBuiltins, PrintGoesToTheSpoolerAndTheCurrentFolderStays) {
    const std::string docs = folder_.file("docs");
    std::filesystem::create_directory(docs);
    const std::string document = docs + "/letter; rm -rf $HOME.txt";
    std::ofstream(document) << "text";
    const std::string before = std::filesystem::current_path().string();
    script("sh_doc = \"" + document +
           "\"\nremember sh_doc, \"action\", \"print\"\n"
           "sh_printed = ShellExecute sh_doc");
    EXPECT_EQ(text_of("sh_printed"), "yes");
    EXPECT_EQ(recorded(), (std::vector<std::string>{"lp", docs, document}));
    EXPECT_EQ(std::filesystem::current_path().string(), before);
}

// A bare name is passed on as written, with the current folder as the opener's working folder. The
// name "-n" gets "./" in front, since the opener would otherwise take it for an option.
TEST_F(ShellBuiltins, OpenGoesToTheOpenerAndABareNameStaysRelative) {
    std::filesystem::current_path(folder_.path());
    std::ofstream(folder_.file("page.html")) << "<p>";
    script("sh_opened = ShellExecute \"page.html\"");
    EXPECT_EQ(text_of("sh_opened"), "yes");
    EXPECT_EQ(recorded(),
              (std::vector<std::string>{"xdg-open", folder_.path().string(), "page.html"}));
    // A web address opens from the current folder.
    script("sh_web = ShellExecute \"https://example.org/a/page.html?q=1\"");
    EXPECT_EQ(text_of("sh_web"), "yes");
    EXPECT_EQ(recorded(), (std::vector<std::string>{"xdg-open", folder_.path().string(),
                                                    "https://example.org/a/page.html?q=1"}));
    // A name that reads as an option reaches the opener as a path.
    script("sh_dashed = ShellExecuteFile \"-n\", \"\"");
    EXPECT_EQ(text_of("sh_dashed"), "yes");
    EXPECT_EQ(recorded(), (std::vector<std::string>{"xdg-open", folder_.path().string(), "./-n"}));
}

// An executable is started itself, not handed to the opener, and runs in its own folder. The
// parameters are split at blanks: the two blanks after "a" make no empty word, and "$HOME;d" and
// the backquotes stay as typed.
TEST_F(ShellBuiltins, AProgramRunsWithItsParametersAsWords) {
    const std::string tools = folder_.file("tools");
    std::filesystem::create_directory(tools);
    // The path is relative to bin, and the recorder strips the folders from its name, so the
    // record begins with "run".
    recorder("../tools/run");
    script("sh_ran = ShellExecuteFile \"" + tools + "/run\", \"a  $HOME;d `b`\"");
    EXPECT_EQ(text_of("sh_ran"), "yes");
    EXPECT_EQ(recorded(), (std::vector<std::string>{"run", tools, "a", "$HOME;d", "`b`"}));
}

TEST_F(ShellBuiltins, RefusedCalls) {
    struct Case {
        std::string call, answer;
    } cases[] = {
        {"ShellExecute 4", "no"},
        {"ShellExecute \"\"", "no"},
        {"ShellExecuteFile \"a.txt\", 3", "no"},
        {"ShellExecuteFile 3, \"\"", "no"},
    };
    for (const Case &c : cases) {
        script("sh_r = " + c.call);
        EXPECT_EQ(text_of("sh_r"), c.answer) << c.call;
    }
    // The action is kept in a slot of the document's variable; "explore" is not among the accepted
    // ones.
    script("sh_verb = \"a.txt\"\nremember sh_verb, \"action\", \"explore\"\n"
           "sh_r = ShellExecute sh_verb");
    EXPECT_EQ(text_of("sh_r"), "no");
    // Without the opener on the path nothing can start.
    setenv("PATH", folder_.file("nowhere").c_str(), 1);
    script("sh_r = ShellExecute \"a.txt\"");
    EXPECT_EQ(text_of("sh_r"), "no");
    EXPECT_FALSE(std::filesystem::exists(record()));
}

// A folder that exists already is refused, and so is "a/b" while "a" is missing, as parents are
// not made. A number gives "unknown" instead of "no".
TEST_F(ShellBuiltins, MkdirMakesOneLevel) {
    const std::string made = folder_.file("made");
    script("sh_made = mkdir \"" + made + "\"\nsh_again = mkdir \"" + made +
           "\"\nsh_deep = mkdir \"" + folder_.file("a/b") + "\"\nsh_number = mkdir 3");
    EXPECT_EQ(text_of("sh_made"), "yes");
    EXPECT_TRUE(std::filesystem::is_directory(made));
    EXPECT_EQ(text_of("sh_again"), "no");
    EXPECT_EQ(text_of("sh_deep"), "no");
    EXPECT_EQ(text_of("sh_number"), "unknown");
}

TEST_F(ShellBuiltins, PageCountsAndTheControlsThatAreNot) {
    CPR_WIN *page = open_page("sh_page", "");
    ASSERT_NE(page, nullptr);
    // sh_box is an object without a window: it is accepted as the second argument, but as the
    // first it gives "no".
    script("sh_box = \"sh_box\"\nsh_pages = get_num_pages sh_page, sh_box\n"
           "sh_closed = get_num_pages sh_box, sh_box\n"
           "sh_props = ocx_num_properties 1\nsh_set = ocx_set_property 1, 2, 3");
    EXPECT_EQ(int_of("sh_pages"), 0);
    EXPECT_EQ(text_of("sh_closed"), "no");
    // Called directly, because an empty list has neither text nor slots to compare in a script.
    // The test owns the returned symbol and frees it.
    Symbol *controls = bi_ocx_list();
    EXPECT_EQ(value_text(controls), nullptr);
    EXPECT_EQ(count_slots(controls, "*"), 0);
    free_value(controls);
    EXPECT_EQ(text_of("sh_props"), "no");
    EXPECT_EQ(text_of("sh_set"), "no");
}

// A picture can be found in three ways: as a canvas image of the window, as an image field of the
// window, or as a file when the window is "no". The size is the picture's own: the field is 60 by
// 40, but the answer is 16 by 16.
TEST_F(ShellBuiltins, ImageSizesOfShownAndNamedPictures) {
    const std::string file = picture("wide.png", 30, 20);
    ASSERT_NE(page_with_picture("sh_sized", "sh_wide", "wide.png"), nullptr);
    picture("square.png", 16, 16);
    // An image field on a page shows its picture through its control.
    set_reference_path(folder_.path().string().c_str());
    CPR_WIN *fielded = open_page("sh_fielded", "sh_field = \"sh_field\"\n"
                                               "remember sh_field, \"type\", \"image\"\n"
                                               "remember sh_field, \"name\", \"square.png\"\n"
                                               "remember sh_field, \"scale\", \"pixel\"\n"
                                               "remember sh_field, \"col\", 10\n"
                                               "remember sh_field, \"row\", 10\n"
                                               "remember sh_field, \"width\", 60\n"
                                               "remember sh_field, \"depth\", 40\n"
                                               "remember sh_fielded, \"10000\", \"G_FIELD\", "
                                               "sh_field\n");
    set_reference_path(nullptr);
    ASSERT_NE(fielded, nullptr);
    ASSERT_NE(fielded->firstField, nullptr);
    // An object that no window shows, and whose name is not a file either, for the refused case.
    const std::string other = get_symbol_name(fresh_object("sh_other"));
    struct Case {
        std::string window, image, variables, answer;
        int width, height;
    } cases[] = {
        {"sh_sized", "sh_wide", "sh_w, sh_h", "yes", 30, 20},
        {"sh_fielded", "sh_field", "sh_w, sh_h", "yes", 16, 16},
        {"no", "\"" + file + "\"", "sh_w, sh_h", "yes", 30, 20},
        // The window shows no such picture, nor is the object's name a file.
        {"sh_sized", other, "sh_w, sh_h", "no", 0, 0},
        {"no", "\"" + folder_.file("none.png") + "\"", "sh_w, sh_h", "no", 0, 0},
        {"no", "\"\"", "sh_w, sh_h", "no", 0, 0},
        {"no", "1.5", "sh_w, sh_h", "no", 0, 0},
        // No image container of that number exists.
        {"no", "3", "sh_w, sh_h", "no", 0, 0},
        // Variables that hold no int get nothing.
        {"sh_sized", "sh_wide", "sh_cw, sh_ch", "no", 0, 0},
    };
    for (const Case &c : cases) {
        // The variables are set afresh for each case. sh_w and sh_h start as ints, since only
        // variables that already hold ints are filled, and a refused call must leave them at 0.
        // sh_cw and sh_ch hold text and must keep it.
        script("sh_w = 0\nsh_h = 0\nsh_cw = \"a\"\nsh_ch = \"b\"\nsh_r = w_imagesize " + c.window +
               ", " + c.image + ", " + c.variables);
        EXPECT_EQ(text_of("sh_r"), c.answer) << c.window << " " << c.image;
        EXPECT_EQ(int_of("sh_w"), c.width) << c.image;
        EXPECT_EQ(int_of("sh_h"), c.height) << c.image;
        EXPECT_EQ(text_of("sh_cw"), "a");
    }
}

// The answer has two forms. For an unscaled picture it is the object itself; for a scaled one it
// is "yes" with the corners of the drawn area in two POINT slots.
TEST_F(ShellBuiltins, AScaledPictureIsFittedAndCentredInItsBox) {
    picture("tall.png", 80, 160);
    CPR_WIN *page = page_with_picture("sh_scaled", "sh_tall", "tall.png");
    ASSERT_NE(page, nullptr);
    GpkObject *o = page->gpkList->first;
    const std::string none = get_symbol_name(fresh_object("sh_none"));
    script("sh_r = w_image_scale_size sh_scaled, sh_tall");
    EXPECT_EQ(text_of("sh_r"), "sh_tall") << "not scaled: the object itself";
    EXPECT_EQ(answer("w_image_scale_size sh_scaled, " + none), "no");
    EXPECT_EQ(answer("w_image_scale_size " + none + ", sh_tall"), "no");

    // This switches scaling on, so the check of the unscaled answer has to come before it.
    ASSERT_EQ(HandleImageMessage(page, o, "scale yes", 0), 1);
    struct Case {
        int width, height; // of the box at (10, 20)
        int drawn_width, drawn_height;
    } cases[] = {
        {200, 100, 50, 100}, // half the picture's size
        {400, 400, 80, 160}, // a picture that fits keeps its size
    };
    for (const Case &c : cases) {
        // The box is set by hand, so the expected numbers do not depend on the page's layout or
        // zoom. In the first case the height decides: 100 / 160 = 0.625, and 80 * 0.625 = 50
        // columns. In the second both sides fit, and the picture is not enlarged.
        o->dev_x = 10, o->dev_y = 20, o->dev_w = c.width, o->dev_h = c.height;
        // The native function takes the script's arguments in reverse: the picture comes first
        // here and the window second.
        Symbol *corners =
            bi_w_image_scale_size(find_variable("sh_tall"), find_variable("sh_scaled"));
        ASSERT_NE(corners, nullptr);
        ASSERT_STREQ(value_text(corners), "yes");
        const int left = slot_number(corners, "POINT00001", false);
        const int top = slot_number(corners, "POINT00001", true);
        const int right = slot_number(corners, "POINT00002", false);
        const int bottom = slot_number(corners, "POINT00002", true);
        // The corners live in the answer's slots, so it is freed only after all four numbers are
        // read.
        free_value(corners);
        // The fitting rounds its half spans down by a pixel or two.
        EXPECT_NEAR(right - left, c.drawn_width, 4) << c.width;
        EXPECT_NEAR(bottom - top, c.drawn_height, 4) << c.width;
        // The box's last column is 10 + width - 1, hence the strict comparison on the right and at
        // the bottom.
        EXPECT_TRUE(left >= 10 && top >= 20 && right < 10 + c.width && bottom < 20 + c.height)
            << c.width << ": inside the box";
        // For the width 200 the middle is 10 + 199 / 2 = 109.5. The box is wider than the picture
        // here, so a picture drawn at its left edge would miss this by far.
        EXPECT_NEAR((left + right) / 2.0, 10 + (c.width - 1) / 2.0, 2) << c.width;
        EXPECT_NEAR((top + bottom) / 2.0, 20 + (c.height - 1) / 2.0, 2) << c.width;
    }
}

// The suffix of the destination picks the format. Reading the result back checks that a real image
// was written, not just that the call said "yes".
TEST_F(ShellBuiltins, AnImageFileIsWrittenInTheDestinationsFormat) {
    const std::string source = picture("source.png", 24, 16);
    const std::string target = folder_.file("copy.jpg");
    EXPECT_EQ(answer("SaveFileToFile \"" + source + "\", \"" + target + "\", \"quality = 90\""),
              "yes");
    const QImage written(QString::fromStdString(target));
    EXPECT_EQ(written.size(), QSize(24, 16));
    EXPECT_EQ(answer("SaveFileToFile \"" + source + "\", \"" + folder_.file("copy.gif") + "\", 0"),
              "yes")
        << "options of another type are none";
    EXPECT_FALSE(QImage(QString::fromStdString(folder_.file("copy.gif"))).isNull());
    // A format the library cannot write, a source that is no picture, a missing source.
    EXPECT_EQ(answer("SaveFileToFile \"" + source + "\", \"" + folder_.file("copy.xyz") + "\", 0"),
              "no");
    std::ofstream(folder_.file("words.png")) << "no picture";
    EXPECT_EQ(answer("SaveFileToFile \"" + folder_.file("words.png") + "\", \"" +
                     folder_.file("w.png") + "\", 0"),
              "no");
    // A source that cannot be read must not leave a file behind under the destination's name.
    EXPECT_FALSE(std::filesystem::exists(folder_.file("w.png")));
    EXPECT_EQ(answer("SaveFileToFile 1, \"" + target + "\", 0"), "unknown");
    Symbol *as_text = make_text(source.c_str());
    Symbol *to = make_char(target.c_str());
    // Called directly in order to pass a symbol made by make_text, while script strings elsewhere
    // in this test are accepted. The arguments are reversed here too: options, destination,
    // source.
    EXPECT_EQ(bi_SaveFileToFile(MUSYM, to, as_text), MUSYM) << "a text value is refused";
    free_value(as_text);
    free_value(to);
}

// The two objects are not list fields, so the link calls give "no", while a number in place of an
// item's text gives "unknown". set_multi_res takes both ints but refuses text.
TEST_F(ShellBuiltins, ListLinksNeedTwoListFields) {
    Symbol *a = fresh_object("sh_list"), *b = fresh_object("sh_list");
    const std::string lists = std::string(get_symbol_name(a)) + ", \"one\", " + get_symbol_name(b);
    struct Case {
        std::string call, answer;
    } cases[] = {
        {"w_add_link " + lists + ", \"two\"", "no"},
        {"w_del_link " + lists + ", \"two\"", "no"},
        {"w_add_link " + lists + ", 2", "unknown"},
        {"set_multi_res 1", "yes"},
        {"set_multi_res 0", "yes"},
        {"set_multi_res \"on\"", "no"},
        // No gamma table file in a folder that is not set.
        {"LoadGammaTable", "no"},
    };
    for (const Case &c : cases) {
        script("sh_r = " + c.call);
        EXPECT_EQ(text_of("sh_r"), c.answer) << c.call;
    }
}

// The cases run in order on one view. The first starts a transition, the two refused calls must
// leave it in place, and effect 0 takes it away.
TEST_F(ShellBuiltins, ACardEffectIsThePageTransitionOfTheCanvasView) {
    CPR_WIN *page = open_page("sh_card", "");
    ASSERT_NE(page, nullptr);
    ShowsPageTransitions *view = PageTransitionsOf(page->view);
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->hasPageTransition());
    const std::string stray = get_symbol_name(fresh_object("sh_stray"));
    struct Case {
        std::string call, answer;
        bool transition;
    } cases[] = {
        {"set_card_effect sh_card, 1, 2, 10", "yes", true},
        {"set_card_effect sh_card, 1, \"2\", 10", "no", true},
        {"set_card_effect " + stray + ", 1, 2, 10", "unknown", true},
        {"set_card_effect sh_card, 0, 2, 10", "yes", false},
    };
    for (const Case &c : cases) {
        script("sh_r = " + c.call);
        EXPECT_EQ(text_of("sh_r"), c.answer) << c.call;
        EXPECT_EQ(view->hasPageTransition(), c.transition) << c.call;
    }
}

// The file is looked for in the current folder and through the reference path. The opener gets the
// full path found, even when the script gave a bare name, and it runs in the current folder.
TEST_F(ShellBuiltins, HelpOpensTheFileFoundThroughTheDesktop) {
    std::filesystem::current_path(folder_.path());
    std::ofstream(folder_.file("guide.html")) << "<p>";
    const std::string reference = folder_.file("reference");
    std::filesystem::create_directory(reference);
    std::ofstream(reference + "/deep.html") << "<p>";
    const std::string guide = std::filesystem::absolute(folder_.file("guide.html")).string();
    const std::string deep = std::filesystem::absolute(reference + "/deep.html").string();

    EXPECT_EQ(answer("w_help \"guide.html\", \"contents\""), "yes");
    EXPECT_EQ(recorded(), (std::vector<std::string>{"xdg-open", folder_.path().string(), guide}));
    // deep.html lies only in the reference folder, so this call succeeds through the path. Once
    // the path is unset below, the same name is refused.
    set_reference_path(reference.c_str());
    EXPECT_EQ(answer("w_help \"deep.html\", 15"), "yes") << "a context number";
    EXPECT_EQ(recorded(), (std::vector<std::string>{"xdg-open", folder_.path().string(), deep}));
    set_reference_path(nullptr);

    CMerowndApp &app = TestApplicationObject();
    const std::string saved_help = app.help_path;
    // The name "no" selects the application's help_path. The application object outlives this
    // block, so the old value is put back afterwards.
    app.help_path = guide;
    EXPECT_EQ(answer("w_help \"no\", \"\""), "yes") << "the program's own help";
    EXPECT_EQ(recorded(), (std::vector<std::string>{"xdg-open", folder_.path().string(), guide}));
    app.help_path = saved_help;

    // Found nowhere, or a topic of no kind that help takes: nothing opens.
    EXPECT_EQ(answer("w_help \"deep.html\", \"index\""), "no");
    // guide.html does exist, so it is the topic 1.5 that is refused here: a topic is text or an
    // int.
    EXPECT_EQ(answer("w_help \"guide.html\", 1.5"), "no");
    EXPECT_EQ(answer("w_help 7, \"contents\""), "no");
    EXPECT_FALSE(std::filesystem::exists(record()));
}

// The handler is found by its name, WinIniChange, and counts its runs in sh_changes. That variable
// must exist first, as the handler adds to it.
TEST_F(ShellBuiltins, ASettingsChangeRunsTheScriptsHandler) {
    script("sh_changes = 0");
    // A change that arrives before a script defines the handler must pass quietly, here with a
    // null section as well.
    NotifyScriptWinIniChange(nullptr);
    EXPECT_EQ(int_of("sh_changes"), 0) << "no handler yet";
    ASSERT_EQ(run("function WinIniChange\nbegin\nsh_changes = sh_changes + 1\nend"), 1);
    const int depth = wait_cursor_depth();
    NotifyScriptWinIniChange("windows");
    EXPECT_EQ(int_of("sh_changes"), 1);
    // The wait cursor must be back at its earlier depth after the handler, or it would stay on the
    // screen.
    EXPECT_EQ(wait_cursor_depth(), depth);
    // The toolkit's font change reaches it too.
    WatchSystemSettings();
    const QFont font = QApplication::font();
    QFont larger = font;
    larger.setPointSize(font.pointSize() + 3);
    QApplication::setFont(larger);
    // The font change reaches the handler through the event loop, so events are processed before
    // counting.
    QApplication::processEvents();
    EXPECT_EQ(int_of("sh_changes"), 2);
    // Restoring the font is needed for the tests that follow, and it is itself a change, so the
    // count goes from 2 to 3.
    QApplication::setFont(font);
    QApplication::processEvents();
    EXPECT_EQ(int_of("sh_changes"), 3);
}

} // namespace
