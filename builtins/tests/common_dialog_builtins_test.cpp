// The common dialog built-ins from a script: what they ask the dialogs for and what they answer.
// The dialogs are answered through their hooks, one real file dialog driven as a user would.
#include "builtins_test_support.h"

#include "builtins/dialogs/common_dialog_builtins.h"
#include "builtins/dialogs/file_dialog_state.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/text_find_dialog.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace {

// What the hooks saw and how they answer.
struct DialogScript {
    // A copy, so a test can still read the request and call its callbacks after the script that
    // opened the dialog has returned.
    FileDialogRequest file_request;
    // Each handler fills in the answer and returns true for OK. Left empty, its dialog counts as
    // cancelled.
    std::function<bool(const FileDialogRequest &, FileDialogAnswer &)> file;
    std::function<bool(FontChoice &)> font;
    std::function<bool(ColorRef &)> colour;
    std::function<bool(QString &)> folder;
    std::uint32_t font_flags = 0;
    // Counts the calls of all four hooks together. A test takes the count before a call that must
    // be refused and compares it after, which proves that no dialog was asked for.
    int asked = 0;
};
// The hooks capture nothing, so they and the tests meet in this one static object.
DialogScript &dialogs() {
    static DialogScript script;
    return script;
}

class CommonDialogBuiltins : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        // Drops the handlers of the test before, which may hold references to locals of that test
        // that are gone by now.
        dialogs() = DialogScript();
        // Each setter hands back the hook it replaces, kept for TearDown. The request is recorded
        // before the handler is looked at, so a cancelled dialog leaves its request behind too.
        old_file_ = set_file_dialog_hook([](const FileDialogRequest &r, FileDialogAnswer &a) {
            ++dialogs().asked;
            dialogs().file_request = r;
            return dialogs().file && dialogs().file(r, a);
        });
        old_font_ = set_font_dialog_hook([](WindowHandle, std::uint32_t flags, FontChoice &c) {
            ++dialogs().asked;
            dialogs().font_flags = flags;
            return dialogs().font && dialogs().font(c);
        });
        old_colour_ = set_colour_dialog_hook([](WindowHandle, ColorRef &c) {
            ++dialogs().asked;
            return dialogs().colour && dialogs().colour(c);
        });
        old_folder_ = set_folder_dialog_hook([](WindowHandle, const QString &, QString &f) {
            ++dialogs().asked;
            return dialogs().folder && dialogs().folder(f);
        });
        // The page gives the scripts a window with a record. The plain text variable set below
        // stands for a window argument that has none.
        open_page("cdlg_page", "");
        window_ = find_variable("cdlg_page");
        script("cdlg_plain = \"cdlg_plain\"");
    }
    // The hooks outlive the fixture, so the former ones go back here, or later tests would be
    // answered by these.
    void TearDown() override {
        set_file_dialog_hook(old_file_);
        set_font_dialog_hook(old_font_);
        set_colour_dialog_hook(old_colour_);
        set_folder_dialog_hook(old_folder_);
        BuiltinsTest::TearDown();
    }
    // Copies the text out before the value is freed. Only temporary storage is freed, as other
    // values still belong to someone else. A value without text reads as "", but the symbol itself
    // must not be null.
    static std::string text_and_free(Symbol *v) {
        std::string text = value_text(v) ? value_text(v) : "";
        if (v->storage == STORAGE_TEMPORARY) free_value(v);
        return text;
    }
    // The page's symbol, for tests that call a built-in directly instead of through a script.
    Symbol *window_ = nullptr;

private:
    FileDialogHook old_file_ = nullptr;
    FontDialogHook old_font_ = nullptr;
    ColourDialogHook old_colour_ = nullptr;
    FolderDialogHook old_folder_ = nullptr;
};

// A filter text is a run of name and pattern pairs split by bars, and pairs count from 1. Here
// pair 2 is "Pages" with "*.htm;*.html"; index 0, an index past the end and a name with no pattern
// after it all give an empty text.
TEST(FileDialogFilters, PatternsAndNamesFollowTheFilterText) {
    const QString filter = "Text|*.txt|Pages|*.htm;*.html|Any|*||";
    EXPECT_EQ(FilterPattern(filter, 1), "*.txt");
    EXPECT_EQ(FilterPattern(filter, 2), "*.htm;*.html");
    EXPECT_EQ(FilterPattern(filter, 0), "");
    EXPECT_EQ(FilterPattern(filter, 9), "");
    EXPECT_EQ(FilterPattern("Broken|", 1), "");
    // Unlike FilterPattern, this one falls back to "*.*" when there is no pair to take a pattern
    // from.
    EXPECT_EQ(FirstFilterPattern(filter), "*.txt");
    EXPECT_EQ(FirstFilterPattern("Only|*.png"), "*.png");
    EXPECT_EQ(FirstFilterPattern("no bars"), "*.*");
    EXPECT_EQ(FirstFilterPattern(""), "*.*");
    // One "." in the pattern: the typed name takes its extension; else the pattern shows.
    EXPECT_EQ(NameForFilter(filter, 1, "page.htm"), "page.txt");
    EXPECT_EQ(NameForFilter(filter, 1, "page"), "page.txt");
    EXPECT_EQ(NameForFilter(filter, 1, ""), "*.txt");
    // Two patterns hold two dots and a bare "*" holds none, so in both cases no single extension
    // can be put on the name and the pattern itself is shown.
    EXPECT_EQ(NameForFilter(filter, 2, "page.txt"), "*.htm;*.html");
    EXPECT_EQ(NameForFilter(filter, 3, "page.txt"), "*");
    // The extension is compared without regard to case. Pair 3 is "*", yet "a.png" answers 0: a
    // bare star does not count as a match.
    EXPECT_EQ(FilterPairForName(filter, "index.html"), 2);
    EXPECT_EQ(FilterPairForName(filter, "notes.TXT"), 1);
    EXPECT_EQ(FilterPairForName(filter, "a.png"), 0);
    // The path is cut at its last slash. A file directly under the root keeps "/", and a name
    // without a slash has no folder.
    EXPECT_EQ(FolderOfChosenPath("/site/pages/*.*"), "/site/pages");
    EXPECT_EQ(FolderOfChosenPath("/top"), "/");
    EXPECT_EQ(FolderOfChosenPath("plain"), "");
}

TEST_F(CommonDialogBuiltins, SelectFontWritesTheSpecAndKeepsAColourTheBoxLacks) {
    FontChoice seen;
    dialogs().font = [&](FontChoice &c) {
        // Keeps what the dialog was given before the handler overwrites it with the user's choice.
        seen = c;
        std::strcpy(c.font.lfFaceName, "Serif");
        c.font.lfWeight = FW_BOLD;
        c.font.lfItalic = 1;
        // 9.5 points. The font text carries whole points and the fraction is dropped, so the spec
        // below says 9.
        c.point_size_tenths = 95;
        return true; // the colour left as shown: grey
    };
    // Called directly because the answer is a symbol with slots, each with a value and a
    // certification to look at. YESSYM as the first argument is what adds CF_TTONLY to the flags;
    // the NOSYM call further down goes without it.
    Symbol *font =
        bi_SelectFont(YESSYM, make_char("#123456"), make_char("Sans#12#Normal#0#0#0"), window_);
    // The dialog starts from the font text, its size in pixels; the odd colour shows as grey.
    EXPECT_TRUE(seen.has_font);
    // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels. The minus sign marks a character
    // height, as is usual in a LOGFONT.
    EXPECT_EQ(seen.font.lfHeight, -16);
    EXPECT_STREQ(seen.font.lfFaceName, "Sans");
    EXPECT_EQ(seen.colour, 0x808080u);
    EXPECT_EQ(dialogs().font_flags, CF_EFFECTS | CF_SCREENFONTS | CF_TTONLY);
    EXPECT_TRUE(is_no_value(slot_value(font, "cancel")));
    EXPECT_EQ(text_and_free(slot_certification(font, "2")), "Serif#9#Bold#1#0#0");
    // The box returned the grey it was shown, which is taken as no choice made, so the colour
    // given comes back instead of grey.
    EXPECT_EQ(text_and_free(slot_certification(font, "1")), "#123456");
    // The slot's value names a variable and its certification holds the text chosen for it.
    EXPECT_STREQ(value_text(slot_value(font, "2")), "G_FONT");
    EXPECT_STREQ(value_text(slot_value(font, "1")), "G_TEXTCOLOR");
    free_value(font);

    // A colour of the box comes back as chosen; without a window the dialog still opens.
    dialogs().font = [](FontChoice &c) {
        // A ColorRef keeps red in its low byte, so this is pure red and comes back as "#ff0000".
        c.colour = 0x0000FF;
        c.point_size_tenths = 120;
        return true;
    };
    Symbol *red = bi_SelectFont(NOSYM, make_char(""), make_char(""), find_variable("cdlg_plain"));
    EXPECT_EQ(dialogs().font_flags, CF_EFFECTS | CF_SCREENFONTS);
    EXPECT_EQ(text_and_free(slot_certification(red, "1")), "#ff0000");
    free_value(red);

    // Without a handler the hook returns false, which is how a cancelled dialog looks to the
    // built-in.
    dialogs().font = nullptr;
    Symbol *cancelled = bi_SelectFont(NOSYM, make_char(""), make_char(""), window_);
    // A cancelled answer can be told in two ways: its own text is "no" and its "cancel" slot is
    // yes.
    EXPECT_EQ(value_text(cancelled), std::string("no"));
    EXPECT_EQ(slot_value(cancelled, "cancel"), YESSYM);
    free_value(cancelled);
    // A colour that is no text opens nothing.
    const int asked = dialogs().asked;
    Symbol *refused = bi_SelectFont(NOSYM, make_int(3), make_char(""), window_);
    EXPECT_EQ(slot_value(refused, "cancel"), YESSYM);
    EXPECT_EQ(dialogs().asked, asked);
    free_value(refused);
}

TEST_F(CommonDialogBuiltins, ChoosingGreyForAColourTheBoxLacksKeepsThatColour) {
    dialogs().font = [](FontChoice &c) {
        // The same value the box shows for a colour it lacks, so a deliberate choice of grey
        // cannot be told from leaving the colour alone. The colour given wins.
        c.colour = 0x808080;
        return true;
    };
    Symbol *font = bi_SelectFont(NOSYM, make_char("#0a0b0c"), make_char(""), window_);
    EXPECT_EQ(text_and_free(slot_certification(font, "1")), "#0a0b0c");
    free_value(font);
    // Grey given and chosen is grey.
    Symbol *grey = bi_SelectFont(NOSYM, make_char("#808080"), make_char(""), window_);
    EXPECT_EQ(text_and_free(slot_certification(grey, "1")), "#808080");
    free_value(grey);
}

TEST_F(CommonDialogBuiltins, SelectColorAnswersTheColourTextOrNo) {
    // Starts at a value neither check below expects, so a handler that never ran would be noticed.
    ColorRef shown = 1;
    dialogs().colour = [&](ColorRef &c) {
        shown = c;
        c = RGB(0x12, 0xab, 0xef);
        return true;
    };
    script("cdlg_c = SelectColor cdlg_page, \"#ff8000\"");
    EXPECT_EQ(shown, RGB(0xff, 0x80, 0x00));
    EXPECT_EQ(text_of("cdlg_c"), "#12abef");
    // An empty colour text still opens the dialog and starts it at black.
    script("cdlg_c = SelectColor cdlg_page, \"\"");
    EXPECT_EQ(shown, 0u);
    dialogs().colour = nullptr;
    script("cdlg_c = SelectColor cdlg_page, \"#ff8000\"");
    EXPECT_EQ(text_of("cdlg_c"), "no");
}

TEST_F(CommonDialogBuiltins, SeveralFilesComeBackQuotedEachFollowedByABlank) {
    dialogs().file = [](const FileDialogRequest &, FileDialogAnswer &a) {
        // Two paths serve both calls below: SelectFilesPrev returns them all, SaveFile only the
        // first.
        a.paths = {"/pics/a.png", "/pics/b.png"};
        a.folder = "/pics";
        return true;
    };
    script("cdlg_f = SelectFilesPrev cdlg_page, \"Pictures\", \"\", \"Pictures|*.png||\"");
    EXPECT_EQ(text_of("cdlg_f"), "\"/pics/a.png\" \"/pics/b.png\" ");
    // A reference to the shared record, not a copy: the next script call overwrites it, so these
    // checks must come before that call.
    const FileDialogRequest &r = dialogs().file_request;
    EXPECT_EQ(r.title, "Pictures");
    EXPECT_EQ(r.filter, "Pictures|*.png||");
    EXPECT_FALSE(r.save);
    EXPECT_EQ(r.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST |
                           OFN_PATHMUSTEXIST | OFN_ALLOWMULTISELECT);
    // Without an initial name the first pattern fills the name box.
    EXPECT_EQ(r.file_name, "*.png");
    ASSERT_TRUE(r.filter_selected);
    // Picking filter 1 with "x.gif" typed swaps the extension for the one of "*.png".
    EXPECT_EQ(r.filter_selected(1, "x.gif"), "x.png");

    // "page.url" matches "*.URL" despite the case, which selects filter 1. Saving also leaves out
    // the flags that demand an existing file and path, so a folder that does not exist is no
    // obstacle here.
    script("cdlg_f = SaveFile cdlg_page, \"Save\", \"/nowhere/page.url\", \"Links|*.URL||\"");
    EXPECT_EQ(text_of("cdlg_f"), "/pics/a.png");
    EXPECT_TRUE(dialogs().file_request.save);
    // A filter of link files returns the links themselves.
    EXPECT_EQ(dialogs().file_request.flags,
              OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NODEREFERENCELINKS);
    EXPECT_EQ(dialogs().file_request.file_name, "/nowhere/page.url");
    EXPECT_EQ(dialogs().file_request.filter_index, 1);

    // Cancel, a window without a record, or an argument of another type: no.
    dialogs().file = nullptr;
    script("cdlg_f = SelectFile cdlg_page, \"T\", \"\", \"\"");
    EXPECT_EQ(text_of("cdlg_f"), "no");
    // Both calls below must be turned down before any hook is reached, so the count has to stay as
    // it is.
    const int asked = dialogs().asked;
    script("cdlg_f = SelectFile cdlg_plain, \"T\", \"\", \"\"\n"
           "cdlg_g = SelectFile cdlg_page, 3, \"\", \"\"");
    EXPECT_EQ(text_of("cdlg_f"), "no");
    EXPECT_EQ(text_of("cdlg_g"), "no");
    EXPECT_EQ(dialogs().asked, asked);
}

TEST_F(CommonDialogBuiltins, TheRealDialogLeavesTheCurrentFolderAndIsRememberedNextTime) {
    testing_support::TempFolder folder;
    const std::string file = folder.file("chosen.txt");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the dialog lists it.
    std::ofstream(file) << "x";
    const QString before = QDir::currentPath();
    // With no hook set the built-in runs the real dialog. The recording hook is kept to be put
    // back afterwards.
    FileDialogHook hook = set_file_dialog_hook(nullptr);
    QString started_in;
    bool usable = false;
    bool seen = false;
    bool gave_up = false;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    // Accepting again until the dialog closes: on a loaded machine its folder model may not
    // have taken the selection at the first try, and the dialog then stays open.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The dialog is created inside the built-in, so the test has no pointer to it and looks
        // for a visible one on each tick. Until it shows, a tick does nothing.
        QFileDialog *dialog = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<QFileDialog *>(widget);
                candidate && candidate->isVisible())
                dialog = candidate;
        if (!dialog) return;
        // Read on the first sighting only, since selecting the file below can change the dialog's
        // folder.
        if (!seen) {
            seen = true;
            started_in = dialog->directory().absolutePath();
            // The user can work the dialog, and only the dialog.
            usable = dialog->isEnabled() && dialog->isModal();
        }
        dialog->selectFile(QString::fromStdString(file));
        // QFileDialog makes accept protected, while QDialog has it public. The call is virtual, so
        // the file dialog's own version still runs.
        static_cast<QDialog *>(dialog)->accept();
    });
    // An accept the dialog refuses may put up a warning, whose loop holds the poll above; a
    // timer of its own closes it, and after a minute closes the dialog too, so that a dialog
    // that never takes the selection fails the test instead of hanging it.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                box->reject();
            if (auto *dialog = qobject_cast<QFileDialog *>(widget);
                dialog && dialog->isVisible() && waited.elapsed() > 60000) {
                // Tells a dialog closed by the timer from one that took the file, so the failure
                // names its cause.
                gave_up = true;
                static_cast<QDialog *>(dialog)->reject();
            }
        }
    });
    // Both timers must run before the script starts: the call blocks in the dialog's own event
    // loop, and only timers can act there.
    poll.start(10);
    watchdog.start(100);
    // The closing slash makes the path a folder with no file name in it, so the dialog should open
    // inside that folder.
    script("cdlg_f = SelectFile cdlg_page, \"Open\", \"" + folder.path().string() +
           "/\", \"Text|*.txt||\"");
    // Stopped before anything else opens, so that the timers cannot act on a later dialog.
    poll.stop();
    watchdog.stop();
    set_file_dialog_hook(hook);
    EXPECT_FALSE(gave_up) << "the dialog never took the selection";
    EXPECT_EQ(text_of("cdlg_f"), file);
    // A file dialog can move the process to the folder it shows, which would break relative paths
    // elsewhere.
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_EQ(started_in, QString::fromStdString(folder.path().string()));
    EXPECT_TRUE(usable);
    // The next dialog without a path starts where this one ended.
    script("cdlg_f = SelectFile cdlg_page, \"Open\", \"\", \"\"");
    // The recording hook is back and has no handler, so this dialog is cancelled. Its request is
    // recorded all the same and shows the remembered folder.
    EXPECT_EQ(dialogs().file_request.folder, QString::fromStdString(folder.path().string()));
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(CommonDialogBuiltins, SelectDirectoryStartsWithThePatternAndAnswersTheFolder) {
    testing_support::TempFolder folder;
    dialogs().file = [&](const FileDialogRequest &, FileDialogAnswer &a) {
        // The path as it looks when the user accepts with the pattern still in the name box. The
        // built-in cuts off the last part and answers the folder alone.
        a.paths = {QString::fromStdString(folder.file("*.*"))};
        return true;
    };
    script("cdlg_d = SelectDirectory cdlg_page, \"Folder\", \"\", \"Pages|*.htm|All|*.*||\"");
    EXPECT_EQ(text_of("cdlg_d"), folder.path().string());
    const FileDialogRequest &r = dialogs().file_request;
    EXPECT_EQ(r.file_name, "*.htm");
    // OFN_NOVALIDATE lets a name with characters such as "*" through, which the dialog would
    // otherwise refuse.
    EXPECT_EQ(r.flags, OFN_NOVALIDATE | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    ASSERT_TRUE(r.current_changed);
    // When the user moves onto a file, the name box gets "*.*" in place of that file's name, as
    // only the folder matters.
    EXPECT_EQ(r.current_changed("/x/page.htm"), "*.*");
    script("cdlg_d = SelectDirectory cdlg_page, \"Folder\", \"\", \"no bars\"");
    EXPECT_EQ(dialogs().file_request.file_name, "*.*");
    dialogs().file = nullptr;
    script("cdlg_d = SelectDirectory cdlg_page, \"Folder\", \"\", \"\"");
    EXPECT_EQ(text_of("cdlg_d"), "no");
}

TEST_F(CommonDialogBuiltins, SelectFolderAnswersTheFolderOrNoWhenCancelled) {
    QString started;
    dialogs().folder = [&](QString &f) {
        // The folder arrives holding the start folder and leaves holding the chosen one, so it
        // must be copied before it is overwritten.
        started = f;
        f = "/chosen/place";
        return true;
    };
    script("cdlg_s = SelectFolder cdlg_page, \"Where\", \"/start\", \"\"");
    EXPECT_EQ(started, "/start");
    EXPECT_EQ(text_of("cdlg_s"), "/chosen/place");
    dialogs().folder = nullptr;
    script("cdlg_s = SelectFolder cdlg_page, \"Where\", \"\", \"\"");
    EXPECT_EQ(text_of("cdlg_s"), "no");
}

TEST_F(CommonDialogBuiltins, MeroOpenFileFollowsTheObjectAndAsksTheProcedure) {
    dialogs().file = [](const FileDialogRequest &, FileDialogAnswer &a) {
        a.paths = {"/docs/a.txt"};
        a.folder = "/docs";
        return true;
    };
    // The object has no slots yet, so this call shows the defaults: an open dialog, read-only box
    // hidden, links not followed and no check on accepting.
    script("cdlg_o = \"cdlg_o\"\ncdlg_r = meroOpenFile cdlg_page, cdlg_o");
    EXPECT_EQ(text_of("cdlg_r"), "/docs/a.txt");
    EXPECT_FALSE(dialogs().file_request.save);
    EXPECT_EQ(dialogs().file_request.flags,
              OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NODEREFERENCELINKS);
    EXPECT_FALSE(dialogs().file_request.accept_check);

    // Notes the path it was asked about and refuses any path containing "bad".
    define_procedure("cdlg_check", "begin\ncdlg_asked = w\n"
                                   "if (s_match \"*bad*\", w) return no\nreturn yes\nend");
    // Each slot changes one part of the request: "hide_readonly" no and "delink" yes each take a
    // flag away, which leaves only OFN_OVERWRITEPROMPT, and "b.htm" selects the second filter by
    // its extension.
    script("remember cdlg_o, \"mode\", \"save\"\n"
           "remember cdlg_o, \"func\", \"cdlg_check\"\n"
           "remember cdlg_o, \"hide_readonly\", no\n"
           "remember cdlg_o, \"delink\", yes\n"
           "remember cdlg_o, \"initial_file\", \"b.htm\"\n"
           "remember cdlg_o, \"filters\", \"Text|*.txt|Pages|*.htm||\"\n"
           "cdlg_r = meroOpenFile cdlg_page, cdlg_o");
    const FileDialogRequest &r = dialogs().file_request;
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.flags, OFN_OVERWRITEPROMPT);
    EXPECT_EQ(r.file_name, "b.htm");
    EXPECT_EQ(r.filter_index, 2);
    ASSERT_TRUE(r.accept_check);
    // The hook answers without calling the check, so the test calls it as the dialog would. The
    // script procedure's yes or no becomes true or false.
    EXPECT_FALSE(r.accept_check("/docs/bad.htm"));
    EXPECT_EQ(text_of("cdlg_asked"), "/docs/bad.htm");
    EXPECT_TRUE(r.accept_check("/docs/good.htm"));
    EXPECT_EQ(text_of("cdlg_r"), "/docs/a.txt");
    dialogs().file = nullptr;
    script("cdlg_r = meroOpenFile cdlg_page, cdlg_o");
    EXPECT_EQ(text_of("cdlg_r"), "no");
}

// The program's classes carry no meta-object of their own: the dialog is told by its type.
TextFindDialog *find_dialog_of(QWidget *window) {
    // The dialog is a child of the text window, so it is searched for there. The answer is null
    // when none is open.
    for (QDialog *dialog : window->findChildren<QDialog *>())
        if (auto *found = dynamic_cast<TextFindDialog *>(dialog)) return found;
    return nullptr;
}

// The Find and Replace dialogs open modeless over a text window's view and search it.
TEST_F(CommonDialogBuiltins, FindAndReplaceOpenOverATextWindow) {
    Symbol *object = fresh_object("cdlg_text");
    put_slot(object, "type", make_char("text"));
    const std::string win = get_symbol_name(object);
    script("cdlg_open = w_open " + win);
    // The record leads from the script object to the real widget, whose text and selection the
    // test can then reach.
    CPR_WIN *record = FindWindowRecord(object);
    ASSERT_NE(record, nullptr);
    auto *view = qobject_cast<QPlainTextEdit *>(record->view);
    ASSERT_NE(view, nullptr);
    view->setPlainText("alpha beta alpha");

    script("cdlg_r = FindText " + win + ", \"alpha\"");
    EXPECT_EQ(text_of("cdlg_r"), "yes");
    auto *dialog = find_dialog_of(view->window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->mode(), TextFindDialog::Mode::find);
    // Replaces the "alpha" from the script, so the next find must use what is in the field now.
    dialog->findChild<QLineEdit *>("findWhat")->setText("beta");
    EXPECT_TRUE(dialog->FindNext());
    EXPECT_EQ(view->textCursor().selectedText(), "beta");

    script("cdlg_r = ReplaceText " + win + ", \"alpha\", \"omega\"");
    EXPECT_EQ(text_of("cdlg_r"), "yes");
    // Looked up afresh, since the dialog found earlier need not be the one now open.
    dialog = find_dialog_of(view->window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mode(), TextFindDialog::Mode::replace);
    // The script passed "alpha", but FindNext left "beta" selected in the view, and the selection
    // takes precedence.
    EXPECT_EQ(dialog->findChild<QLineEdit *>("findWhat")->text(), "beta") << "the selection";
    const QImage picture = dialog->grab().toImage();
    EXPECT_GT(picture.width(), picture.height()) << "fields beside the buttons";
    // Closed here, or the last loop of this test would find it still visible.
    dialog->close();

    // Texts only; a window without a record, or one with no text view, opens nothing.
    const std::string stray = get_symbol_name(fresh_object("cdlg_stray"));
    open_page("cdlg_find_page", "");
    // An argument that is no text answers "no". With proper texts the answer is "yes" even when
    // there is no text view to search, so "yes" alone does not mean that a dialog opened.
    struct Case {
        std::string call, answer;
    } cases[] = {
        {"FindText " + win + ", 5", "no"},
        {"ReplaceText " + win + ", \"a\", 5", "no"},
        {"FindText " + stray + ", \"a\"", "yes"},
        {"ReplaceText cdlg_find_page, \"a\", \"b\"", "yes"},
    };
    for (const Case &c : cases) {
        script("cdlg_r = " + c.call);
        EXPECT_EQ(text_of("cdlg_r"), c.answer) << c.call;
    }
    // The answers cannot show whether a dialog appeared, so every top-level widget is checked for
    // a visible one.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<TextFindDialog *>(w) && w->isVisible(), false);
}

} // namespace
