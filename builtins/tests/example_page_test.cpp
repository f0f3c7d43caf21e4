#include "builtins_test_support.h"

#include "app/merownd_app.h"
#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "canvas/graphic_types.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class ExamplePage : public BuiltinsTest {
protected:
    static void SetUpTestSuite() {
        BuiltinsTest::SetUpTestSuite();
        ASSERT_EQ(open_suite_knowledge_base(EXAMPLE_KB), 1) << EXAMPLE_KB;
    }
    static void save(QWidget *widget, const char *name) {
        if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
            widget->grab().save(QString("%1/%2.png").arg(dir, name));
    }
    // The designer's site with three pages: the first and two made by New Page (pages an
    // earlier test made count).
    static void make_three_pages() {
        Symbol *site = find_variable("example_site");
        for (long pages = count_slots(site, "page*"); pages < 3; ++pages)
            ASSERT_EQ(run("new_page"), 1) << console();
        ASSERT_EQ(count_slots(site, "page*"), 3);
    }
};

TEST_F(ExamplePage, StartupOpensTheMainFrameAndThePage) {
    ASSERT_EQ(run("started = startup"), 1) << console();
    EXPECT_EQ(text_of("started"), "yes");
    CPR_WIN *frame = FindWindowRecord(find_variable("main_frame"));
    CPR_WIN *page = FindWindowRecord(find_variable("welcome_page"));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(frame->kind, WINDOW_FRAME);
    EXPECT_EQ(page->kind, WINDOW_CANVAS);
    EXPECT_EQ(page->parentWindow, frame);
    ASSERT_NE(frame->frame, nullptr);
    ASSERT_NE(page->frame, nullptr);
    QApplication::processEvents();
    save(frame->frame, "example_frame");
    EXPECT_EQ(page->frame->size(), QSize(640, 480));
    EXPECT_EQ(page->mode, MODE_DESIGN);

    // The menus File, Edit, Insert and Page; File ends with Save Site and its folder's
    // choices, Publish, printing and Quit. Quit runs the quit built-in, which leaves the rest
    // to idle time.
    auto *main_window = qobject_cast<QMainWindow *>(frame->frame);
    ASSERT_NE(main_window, nullptr);
    QMenuBar *bar = main_window->menuBar();
    ASSERT_NE(bar, nullptr);
    std::vector<QString> menus;
    for (QAction *a : bar->actions())
        menus.push_back(a->text());
    EXPECT_EQ(menus, (std::vector<QString>{"&File", "&Edit", "&Insert", "&Page"}));
    ASSERT_FALSE(bar->actions().isEmpty());
    QAction *file = bar->actions()[0];
    ASSERT_NE(file->menu(), nullptr);
    std::vector<QString> items;
    for (QAction *a : file->menu()->actions())
        items.push_back(a->text());
    EXPECT_EQ(items,
              (std::vector<QString>{"&New Page\tCtrl+N", "&Open Page...", "&Save\tCtrl+S",
                                    "Save Si&te\tF12", "Save Site &As", "P&ublish...",
                                    "Print Pre&view", "&Print...\tCtrl+P", "&Quit\tCtrl+Q"}));
    ASSERT_EQ(items.size(), 9u);
    ASSERT_NE(file->menu()->actions()[4]->menu(), nullptr) << "Save Site As chooses a build mode";
    EXPECT_EQ(file->menu()->actions()[4]->menu()->actions().size(), 4);
    QAction *quit = file->menu()->actions()[8];

    // Alt+F opens File, which shows Quit with its accelerator at the right.
    main_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_window));
    QTest::keyClick(main_window, Qt::Key_F, Qt::AltModifier);
    QMenu *file_menu = file->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return file_menu->isVisible(); }, 2000));
    save(file_menu, "example_file_menu");
    QTest::keyClick(file_menu, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !file_menu->isVisible(); }, 2000));

    ASSERT_EQ(QuitFlag, 0);
    quit->trigger();
    QApplication::processEvents();
    EXPECT_EQ(QuitFlag, 1);
    QuitFlag = 0;
}

// Save Site into a folder that cannot be made: the answer says so and what was kept, and the
// pages are as before.
TEST_F(ExamplePage, WritingTheSiteWhereNoFolderCanBeMadeSaysSoAndKeepsThePages) {
    script("started = startup");
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QString blocker = temporary.filePath("a file");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::string folder = (blocker + "/site").toStdString();
    Symbol *page = find_variable("welcome_page");
    const long objects = count_slots(page, "1*");
    ASSERT_GT(objects, 0);
    script("answer = write_site \"" + folder + "\", \"\"");
    EXPECT_EQ(text_of("answer"), "The folder " + folder +
                                     " cannot be made: no page was written. The pages are kept "
                                     "in the knowledge base.");
    EXPECT_EQ(count_slots(page, "1*"), objects);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder)));
}

// Quit asks only when a page changed since it was kept, and does what the answer says: Cancel
// stays, No quits keeping nothing, Yes keeps the pages and quits.
struct QuitQuestion {
    static int answer;
    static int asked;
    static std::string caption;
    static std::uint32_t buttons;
    static int box(WindowHandle, const char *, const char *title, std::uint32_t type) {
        ++asked;
        caption = title ? title : "";
        buttons = type & 0x0F;
        return answer;
    }
};
int QuitQuestion::answer = IDCANCEL;
int QuitQuestion::asked = 0;
std::string QuitQuestion::caption;
std::uint32_t QuitQuestion::buttons = 0;

TEST_F(ExamplePage, QuitAsksAboutChangedPagesAndDoesWhatTheAnswerSays) {
    script("started = startup");
    MessageBoxHook previous = set_message_box_hook(QuitQuestion::box);
    struct Unhook {
        MessageBoxHook previous;
        ~Unhook() {
            set_message_box_hook(previous);
            QuitFlag = 0;
        }
    } unhook{previous};
    Symbol *definition = find_variable("welcome_page");
    CPR_WIN *page = FindWindowRecord(definition);
    ASSERT_NE(page, nullptr);
    const long kept = count_slots(definition, "1*");
    ASSERT_GT(kept, 0);
    EXPECT_FALSE(page->IsModified()) << "drawn from its definition";
    QuitQuestion::asked = 0;
    script("ended = end_program");
    EXPECT_EQ(QuitQuestion::asked, 0) << "nothing changed";
    EXPECT_EQ(QuitFlag, 1);
    QuitFlag = 0;

    script("w_to welcome_page, \"select all\"\nw_to welcome_page, \"set delete\"");
    ASSERT_TRUE(page->IsModified());
    struct Case {
        int answer;
        int quits;
        long kept_after;
    };
    for (Case c : {Case{IDCANCEL, 0, kept}, Case{IDNO, 1, kept}, Case{IDYES, 1, 0}}) {
        QuitQuestion::answer = c.answer;
        QuitQuestion::asked = 0;
        script("ended = end_program");
        EXPECT_EQ(QuitQuestion::asked, 1) << c.answer;
        EXPECT_EQ(QuitQuestion::caption, "Quit");
        EXPECT_EQ(QuitQuestion::buttons, MB_YESNOCANCEL);
        EXPECT_EQ(QuitFlag, c.quits) << c.answer;
        EXPECT_EQ(count_slots(definition, "1*"), c.kept_after) << c.answer;
        EXPECT_EQ(page->IsModified(), c.answer != IDYES) << c.answer;
        QuitFlag = 0;
    }
    // The frame's close asks the same procedure.
    CPR_WIN *frame = FindWindowRecord(find_variable("main_frame"));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->closeProc, nullptr);
    EXPECT_STREQ(frame->closeProc, "may_end");

    // Undone and saved again, the page holds its objects for the tests after this one.
    script("w_to welcome_page, \"set undo\"\nsaved = save_pages");
    EXPECT_EQ(count_slots(definition, "1*"), kept);
    EXPECT_FALSE(page->IsModified());
}

// A page closed by its own close box asks only when it changed since it was kept: Cancel leaves
// it open, No closes it without keeping, Yes keeps it and closes it.
// The live objects on the open window of a page definition; 0 when it is not open.
int live_objects(Symbol *definition) {
    CPR_WIN *page = FindWindowRecord(definition);
    int live = 0;
    for (GpkObject *o = page && page->gpkList ? page->gpkList->first : nullptr; o; o = o->z_next)
        live += o->state == OBJECT_LIVE;
    return live;
}

TEST_F(ExamplePage, ClosingAChangedPageAsksAndDoesWhatTheAnswerSays) {
    script("started = startup");
    MessageBoxHook previous = set_message_box_hook(QuitQuestion::box);
    struct Unhook {
        MessageBoxHook previous;
        ~Unhook() { set_message_box_hook(previous); }
    } unhook{previous};
    Symbol *welcome = find_variable("welcome_page");
    const long kept = count_slots(welcome, "1*");
    ASSERT_GT(kept, 0);
    QuitQuestion::asked = 0;
    script("closed = close welcome_page\nshown = show_page welcome_page");
    EXPECT_EQ(text_of("closed"), "yes");
    EXPECT_EQ(QuitQuestion::asked, 0) << "nothing changed";

    script("current_page = welcome_page\nw_to welcome_page, \"select all\"\nw_to welcome_page, "
           "\"set delete\"");
    ASSERT_EQ(live_objects(welcome), 0);
    QuitQuestion::answer = IDCANCEL;
    script("closed = close welcome_page");
    EXPECT_EQ(text_of("closed"), "no");
    EXPECT_EQ(QuitQuestion::asked, 1);
    EXPECT_EQ(QuitQuestion::caption, "Close Page");
    EXPECT_EQ(live_objects(welcome), 0) << "still open with the change";
    // The close box closes the frame, which asks the same.
    FindWindowRecord(welcome)->frame->close();
    QApplication::processEvents();
    EXPECT_EQ(QuitQuestion::asked, 2);
    ASSERT_NE(FindWindowRecord(welcome), nullptr) << "Cancel leaves the frame open";
    EXPECT_EQ(live_objects(welcome), 0);

    QuitQuestion::answer = IDNO;
    script("closed = close welcome_page\nshown = show_page welcome_page");
    EXPECT_EQ(text_of("closed"), "yes");
    EXPECT_EQ(QuitQuestion::asked, 3);
    EXPECT_EQ(count_slots(welcome, "1*"), kept);
    EXPECT_EQ(live_objects(welcome), kept) << "opened again as it was kept";

    // A new page with the first page's objects pasted on it, kept by Yes.
    script("new_page\nw_to welcome_page, \"select all\"\nw_to welcome_page, \"set bcopy\"\n"
           "w_to @current_page, \"set paste\"\nmade = current_page");
    Symbol *made = find_variable(text_of("made").c_str());
    ASSERT_EQ(live_objects(made), kept);
    EXPECT_EQ(count_slots(made, "1*"), 0);
    QuitQuestion::answer = IDYES;
    script("closed = close @made");
    EXPECT_EQ(text_of("closed"), "yes");
    EXPECT_EQ(QuitQuestion::asked, 4);
    EXPECT_EQ(count_slots(made, "1*"), kept);
    EXPECT_EQ(FindWindowRecord(made), nullptr);
}

// Page, Background Colour gives the open page its colour as it stands: drawing not saved yet
// stays on it, and the page's definition keeps the colour.
bool choose_teal(WindowHandle, ColorRef &colour) {
    colour = 0x808000;
    return true;
}

TEST_F(ExamplePage, ABackgroundColourKeepsDrawingNotSavedYet) {
    script("started = startup");
    ColourDialogHook previous = set_colour_dialog_hook(choose_teal);
    struct Unhook {
        ColourDialogHook previous;
        ~Unhook() { set_colour_dialog_hook(previous); }
    } unhook{previous};
    Symbol *definition = find_variable("welcome_page");
    CPR_WIN *page = FindWindowRecord(definition);
    ASSERT_NE(page, nullptr);
    ASSERT_GT(live_objects(definition), 0);
    script("current_page = welcome_page\nw_to welcome_page, \"select all\"\nw_to welcome_page, "
           "\"set delete\"");
    ASSERT_EQ(live_objects(definition), 0);
    // The slot keeps the colour itself: the procedure's variable changing after does not
    // change it (the variable is not kept with the page).
    script("coloured = page_background\ncolour = \"#000000\"\n"
           "kept_colour = get_slot welcome_page, \"bgc\", 1");
    EXPECT_EQ(text_of("coloured"), "yes");
    EXPECT_EQ(FindWindowRecord(definition), page) << "the same window, not opened again";
    QApplication::processEvents();
    save(page->frame, "example_page_background");
    EXPECT_EQ(page->layoutBox->background, 0x808000u);
    ASSERT_NE(page->view, nullptr);
    const QImage shown = page->view->grab().toImage();
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(0x00, 0x80, 0x80))
        << "the page shows the colour at once";
    EXPECT_EQ(live_objects(definition), 0) << "the deletion not saved yet stays";
    EXPECT_TRUE(page->IsModified());
    EXPECT_EQ(text_of("kept_colour"), ColorToHexText(0x808000));

    // The page as before, for the tests after this one.
    script("forget welcome_page, \"bgc\", kept_colour\nsaved = save_object welcome_page\n"
           "w_to welcome_page, \"page bgc\"\nw_to welcome_page, \"set undo\"\n"
           "saved = save_pages");
    EXPECT_GT(live_objects(definition), 0);
}

// What the designer keeps in slots is the value its procedures had, not their variables,
// which are not kept: each variable changed afterwards leaves the slot as it was.
TEST_F(ExamplePage, KeptSlotsHoldValuesNotTheVariablesThatGaveThem) {
    script("started = startup");
    make_three_pages();
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const std::string folder = temporary.filePath("site").toStdString();
    script("page_number = 0\npages = get_slot example_site, \"num_pages\", 1");
    EXPECT_EQ(int_of("pages"), 3) << "New Page";
    script("given = \"First\"\nreplaced = replace_slot page2, \"title\", given\n"
           "given = \"Other\"\ntitle = get_slot page2, \"title\", 1");
    EXPECT_EQ(text_of("title"), "First") << "Page Properties";
    script("site_folder = \"" + folder +
           "\"\nanswer = write_site site_folder, \"\"\n"
           "site_folder = \"elsewhere\"\nkept_folder = get_slot example_site, \"folder\", 1");
    EXPECT_EQ(text_of("kept_folder"), folder) << "Save Site: " << text_of("answer");
}

// Open Page brings an open page to the front as it stands: drawing not saved yet stays.
TEST_F(ExamplePage, OpenPageKeepsDrawingNotSavedYet) {
    script("started = startup");
    Symbol *definition = find_variable("welcome_page");
    CPR_WIN *page = FindWindowRecord(definition);
    ASSERT_NE(page, nullptr);
    ASSERT_GT(live_objects(definition), 0);
    script("current_page = welcome_page\nw_to welcome_page, \"select all\"\nw_to welcome_page, "
           "\"set delete\"\nshown = open_page");
    EXPECT_EQ(text_of("shown"), "yes");
    EXPECT_EQ(FindWindowRecord(definition), page) << "not opened again";
    EXPECT_EQ(live_objects(definition), 0) << "the deletion not saved yet stays";
    EXPECT_TRUE(page->IsModified());
}

// The site map is a frame graph: the site, each page and each page's file a label, every slot
// that holds one a line.
TEST_F(ExamplePage, TheSiteMapShowsThePagesAsATree) {
    script("started = startup");
    make_three_pages();
    script("shown = show_site_map");
    EXPECT_EQ(text_of("shown"), "yes");
    CPR_WIN *map = FindWindowRecord(find_variable("site_map"));
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->view, nullptr);
    QApplication::processEvents();
    save(map->view, "example_site_map");
    const QImage shown = map->view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto dark_pixels = [&](const GpkObject *o, int inclusive) {
        int dark = 0;
        for (int y = o->dev_y; y < o->dev_y + o->dev_h + inclusive; ++y)
            for (int x = o->dev_x; x < o->dev_x + o->dev_w + inclusive; ++x)
                dark += qGray(shown.pixel(map->pageOriginX + x, map->pageOriginY + y)) < 128;
        return dark;
    };
    int labels = 0, lines = 0;
    int deepest = 0, first_row = INT_MAX;
    for (GpkObject *o = map->gpkList ? map->gpkList->first : nullptr; o; o = o->z_next) {
        if (o->type == G_TEXT) {
            ++labels;
            EXPECT_GT(dark_pixels(o, 0), 5) << "label at " << o->dev_x << "," << o->dev_y;
            first_row = std::min(first_row, o->dev_y);
            deepest = std::max(deepest, o->dev_y);
        } else if (o->type == G_LINE) {
            ++lines;
            EXPECT_GT(dark_pixels(o, 1), 3) << "line at " << o->dev_x << "," << o->dev_y;
        }
    }
    // The site, its three pages and their three files; a line to each but the site.
    EXPECT_EQ(labels, 7);
    EXPECT_EQ(lines, 6);
    EXPECT_GT(deepest, first_row) << "the tree has more than one row";
}

// The site map as grabbed, read against the layout: the site's three pages put its first
// page on its own row, the second below and the third above, each reached by a line from the
// branch point after its label; in network mode a page reached twice is drawn once and the
// second slot's line runs to that one label.
class SiteMapPicture : public ExamplePage {
protected:
    void SetUp() override {
        ExamplePage::SetUp();
        script("started = startup");
        make_three_pages();
        script("shown = show_site_map");
        map = FindWindowRecord(find_variable("site_map"));
        ASSERT_NE(map, nullptr);
        ASSERT_NE(map->view, nullptr);
        step = map->graphStepX;
        char_width = map->layoutBox->charWidth;
        ASSERT_GT(step, 0);
        ASSERT_GT(char_width, 0);
    }
    void grab(const char *name) {
        QApplication::processEvents();
        save(map->view, name);
        shown = map->view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    std::vector<GpkObject *> labels_of(const std::string &text) const {
        std::vector<GpkObject *> found;
        for (GpkObject *o = map->gpkList ? map->gpkList->first : nullptr; o; o = o->z_next)
            if (o->type == G_TEXT && o->text && o->text->text && o->text->text == text)
                found.push_back(o);
        return found;
    }
    // The label's row: its text stands a row step above it. A page made by New Page has a
    // file of its own name: the page's label is the leftmost of the two.
    QPoint label_point(const std::string &text) const {
        std::vector<GpkObject *> found = labels_of(text);
        if (found.empty()) {
            ADD_FAILURE() << "no label " << text;
            return {};
        }
        const GpkObject *leftmost = *std::min_element(
            found.begin(), found.end(),
            [](const GpkObject *a, const GpkObject *b) { return a->dev_x < b->dev_x; });
        return {leftmost->dev_x, leftmost->dev_y + step};
    }
    // Where the lines from a label start: after its text and half a character.
    QPoint branch_point(const std::string &text) const {
        QPoint at = label_point(text);
        return {at.x() + int(text.size()) * char_width + char_width / 2, at.y()};
    }
    bool dark_near(QPoint page_point) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                QPoint p(map->pageOriginX + page_point.x() + dx,
                         map->pageOriginY + page_point.y() + dy);
                if (shown.rect().contains(p) && qGray(shown.pixel(p)) < 128) return true;
            }
        return false;
    }
    // The picture shows a line between the two points (its ends may meet other strokes).
    bool line_shown(QPoint from, QPoint to) const {
        for (int i = 1; i < 10; ++i)
            if (!dark_near(from + (to - from) * i / 10)) return false;
        return true;
    }
    bool label_inked(const std::string &text) const {
        QPoint at = label_point(text);
        int dark = 0;
        for (int y = at.y() - step; y < at.y() + step; ++y)
            for (int x = at.x(); x < at.x() + int(text.size()) * char_width; ++x)
                dark += qGray(shown.pixel(map->pageOriginX + x, map->pageOriginY + y)) < 128;
        return dark > 5;
    }
    // The names a frame's slots hold, in the engine's slot order.
    static std::vector<std::string> held_names(const char *frame, const char *pattern) {
        std::vector<std::string> names;
        for (SlotPacket *p : matching_slot_packets(find_variable(frame), pattern)) {
            if (const char *name = get_symbol_name(p->value); name && *name) {
                names.push_back(name);
                continue;
            }
            Symbol *text = value_to_char_value(p->value);
            names.push_back(text && value_text(text) ? value_text(text) : "");
            if (text) free_value(text);
        }
        return names;
    }

    CPR_WIN *map = nullptr;
    int step = 0, char_width = 0;
    QImage shown;
};

TEST_F(SiteMapPicture, TheSitesPagesGoOnItsRowThenBelowThenAbove) {
    grab("example_site_map_layout");
    const QPoint site = label_point("example_site");
    const QPoint branch = branch_point("example_site");
    const int child_x = branch.x() + 7 * char_width;
    const std::vector<std::string> pages = held_names("example_site", "page*");
    ASSERT_EQ(pages.size(), 3u);
    const int rows[] = {0, 2, -2}; // row steps from the site's row
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string &page = pages[i];
        EXPECT_EQ(label_point(page), QPoint(child_x, site.y() + rows[i] * step)) << page;
        EXPECT_TRUE(label_inked(page)) << page;
        QPoint line_end(child_x - 2, site.y() + rows[i] * step);
        EXPECT_TRUE(line_shown(branch, line_end)) << page;
        // The page's one file stands on its row, reached from the page's branch point.
        const std::vector<std::string> files = held_names(page.c_str(), "page*");
        ASSERT_EQ(files.size(), 1u) << page;
        std::vector<GpkObject *> file_labels = labels_of(files[0]);
        ASSERT_FALSE(file_labels.empty()) << files[0];
        const GpkObject *file = *std::max_element(
            file_labels.begin(), file_labels.end(),
            [](const GpkObject *a, const GpkObject *b) { return a->dev_x < b->dev_x; });
        EXPECT_EQ(file->dev_y + step, label_point(page).y()) << files[0];
        EXPECT_TRUE(line_shown(branch_point(page), QPoint(file->dev_x - 2, file->dev_y + step)))
            << files[0];
    }
    EXPECT_TRUE(label_inked("example_site"));
}

TEST_F(SiteMapPicture, InNetworkModeAPageReachedTwiceIsDrawnOnceWithALineToItsLabel) {
    // The third page links back to the first; the example is left as it was.
    const std::string third = held_names("example_site", "page*").at(2);
    const std::string restore_text = "forget " + third + ", \"page_back\", \"*\"\n" +
                                     "w_to site_map, \"mode tree\"\nw_to site_map, example_site";
    struct Restore {
        const std::string &text;
        ~Restore() { script(text); }
    } restore{restore_text};
    script("remember " + third + ", \"page_back\", welcome_page\n" +
           "moded = w_to site_map, \"mode network\"\n" + "w_to site_map, example_site");
    EXPECT_EQ(text_of("moded"), "yes");
    EXPECT_EQ(map->mode, 2);
    grab("example_site_map_network");
    ASSERT_EQ(labels_of("welcome_page").size(), 1u) << "drawn once";
    EXPECT_TRUE(label_inked("welcome_page"));
    EXPECT_TRUE(label_inked(third));
    // The back link: from the third page's branch point to the first page's label.
    const QPoint first = label_point("welcome_page");
    const QPoint back = branch_point(third);
    EXPECT_NE(back.y(), first.y());
    EXPECT_TRUE(line_shown(back, first));
    // Lines stop two pixels before the label they reach: the site's and the back link.
    const QPoint first_end = first - QPoint(2, 0);
    int to_first = 0, from_back = 0;
    for (GpkObject *o = map->gpkList->first; o; o = o->z_next)
        if (o->type == G_LINE && o->count >= 2 && QPoint(o->points[2], o->points[3]) == first_end) {
            ++to_first;
            from_back += QPoint(o->points[0], o->points[1]) == back;
        }
    EXPECT_EQ(to_first, 2);
    EXPECT_EQ(from_back, 1);
}

} // namespace
