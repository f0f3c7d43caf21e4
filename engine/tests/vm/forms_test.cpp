// Forms, screens and reports: the form compiler, devices, put, append, get and eof.
#include "abort.h"
#include "contree.h"
#include "convert.h"
#include "device_stack.h"
#include "forms.h"
#include "kelmem.h"
#include "runscript.h"
#include "script_fixture.h"
#include "symbol.h"
#include "value.h"
#include "xtmain.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string slot_text(const char *frame, const char *slot) {
    SlotPacket *p = find_slot_packet(lookup_symbol(frame), slot);
    if (p == nil_slot_packet()) return "<none>";
    char *t = value_to_string(p->value);
    std::string s = t ? t : "";
    kel_free(t);
    return s;
}

// Binary mode keeps "\r" and "\n" as they are on disk. A file that cannot be opened gives "", just
// like an empty one, so an expected text of "" would not prove that the file exists.
std::string file_text(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs each test in a temporary directory of its own, so scripts can use short relative file names
// and tests cannot see each other's reports.
class FormsTest : public ScriptTest {
protected:
    std::filesystem::path dir;
    std::filesystem::path old_dir;

    void SetUp() override {
        ScriptTest::SetUp();
        // mkdtemp writes the final name over the six X's, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/forms_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        old_dir = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        // The order matters: devices go while the current directory is still the one their
        // relative file names refer to, and the old directory is restored before the temporary one
        // is deleted.
        reset_devices(0);
        std::filesystem::current_path(old_dir);
        std::filesystem::remove_all(dir);
        ScriptTest::TearDown();
    }
    // A report form writing `file`, `width` columns by `depth` rows.
    void report_form(const char *form, const char *file, int width, int depth) {
        // The form is built by three remember statements, and the script has to return 3. A failed
        // ASSERT leaves just this helper, so the calling test would carry on without a complete
        // form.
        std::string script = std::string("remember ") + form + ", \"name\", \"" + file +
                             "\"\nremember " + form + ", \"width\", " + std::to_string(width) +
                             "\nremember " + form + ", \"depth\", " + std::to_string(depth);
        ASSERT_EQ(RunScriptText(script.c_str(), 0), 3);
    }
    // Reported codes without the notes that resolve undefined names.
    static std::vector<int> form_errors() {
        std::vector<int> codes;
        for (int code : errors())
            if (code != -74) codes.push_back(code);
        return codes;
    }
    // The capture is emptied first, so console_capture() afterwards shows this script alone.
    // Reported errors are not cleared here and add up over several runs in one test.
    void run(const char *script) {
        console_capture().clear();
        RunScriptText(script, 0);
    }
    struct Refusal {
        const char *script;
        int code;
    };
    // Each script reports `code` first and leaves no device open.
    void expect_refusals(const std::vector<Refusal> &cases) {
        // Codes are cleared for each script, so the first one found belongs to it. The emptiness
        // check must come before front(), which is undefined on an empty vector; it also ends the
        // loop at the first script that reports nothing.
        for (const Refusal &c : cases) {
            SCOPED_TRACE(c.script);
            errors().clear();
            run(c.script);
            ASSERT_FALSE(form_errors().empty());
            EXPECT_EQ(form_errors().front(), c.code);
            EXPECT_EQ(device_level(), 0);
        }
    }
};

TEST_F(FormsTest, PictureFieldsTakeTheirJustificationWidthAndDepth) {
    run("form fp\nbegin\n\"Name:\" fp_name      <\n\"Age:\"  fp_age  >\n  fp_town   !\n"
        "fp_note  |  |   <\nend");
    EXPECT_TRUE(form_errors().empty()) << testing::PrintToString(errors());
    struct Case {
        const char *field, *var, *row, *col, *width, *just, *depth;
    };
    // A field runs from the first letter of its name to its closing mark, both included. fp_name
    // starts in column 8 and "<" stands in column 21, so the width is 21 - 8 + 1 = 14. Left
    // justification, the "<" mark, stores no slot. Each bar adds a row, so the two bars of fp_note
    // give depth 3, and a depth of one row is not stored.
    const Case cases[] = {
        {"fp_fld1", "fp_name", "0", "8", "14", "<none>", "<none>"},
        {"fp_fld2", "fp_age", "1", "8", "9", "r", "<none>"},
        {"fp_fld3", "fp_town", "2", "2", "11", "c", "<none>"},
        {"fp_fld4", "fp_note", "3", "0", "17", "<none>", "3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // The var slot refers to the variable's own symbol, so the test compares addresses and not
        // text.
        EXPECT_EQ(find_slot_packet(lookup_symbol(c.field), "var")->value, lookup_symbol(c.var));
        EXPECT_EQ(slot_text(c.field, "row"), c.row);
        EXPECT_EQ(slot_text(c.field, "col"), c.col);
        EXPECT_EQ(slot_text(c.field, "width"), c.width);
        EXPECT_EQ(slot_text(c.field, "just"), c.just);
        EXPECT_EQ(slot_text(c.field, "depth"), c.depth);
    }
    // The background field holds the picture's texts where they stand.
    EXPECT_EQ(slot_text("fp_fld5", "depth"), "2");
    // The quotes are left out of the stored text, and the two quoted rows are joined by a newline,
    // which is why its depth is 2 although the picture has 4 rows.
    EXPECT_STREQ(lookup_symbol("fp_fld5")->value.string, "Name:\nAge:");
    EXPECT_EQ(slot_text("fp", "depth"), "4");
    // The widest row sets the width: its mark in column 21, counted from 0, makes 22 columns.
    EXPECT_EQ(slot_text("fp", "width"), "22");
    EXPECT_EQ(slot_text("fp", "name"), "fp");
}

TEST_F(FormsTest, APictureWithoutBackgroundTextHasNoBgndSlot) {
    run("form fq\nbegin\nfq_a   <\nend");
    EXPECT_EQ(slot_text("fq", "bgnd"), "<none>");
    EXPECT_NE(slot_text("fq", "fgnd"), "<none>");
}

TEST_F(FormsTest, PictureErrorsStopTheDefinition) {
    // In turn: a mark with no variable before it, a bar with no closing mark, a stray word between
    // the form's name and begin, a number between variable and mark, and a picture that ends
    // without end.
    expect_refusals({
        {"form fe1\nbegin\n  >\nend", -152},
        {"form fe2\nbegin\nfe2_a  |\nend", -179},
        {"form fe3\nx\nbegin\nend", -151},
        {"form fe4\nbegin\nfe4_a 12 <\nend", -172},
        {"form fe5\nbegin\nfe5_a <", -153},
    });
}

TEST_F(FormsTest, TheHundredAndFirstScreenIsRefused) {
    // Exactly screen_device_limit opens must succeed; the next one reports -146 and throws. The
    // screens stay open until TearDown resets the devices.
    for (int i = 0; i < screen_device_limit; ++i)
        open_screen_device(DIRECTION_TO);
    EXPECT_EQ(device_level(), screen_device_limit);
    EXPECT_THROW(open_screen_device(DIRECTION_TO), ScriptAbort);
    EXPECT_EQ(errors(), std::vector<int>{-146});
}

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

TEST_F(FormsTest, PutWithoutADeviceShowsAScreenAndClosesIt) {
    run("pw_x = 5\npw_y = \"two%nlines\"");
    run("put pw_x, pw_y");
    // Each field is as wide as the page; a text gets one row per line.
    EXPECT_EQ(console_capture(), "5" + blanks(79) + "two" + blanks(77) + "lines" + blanks(75));
    EXPECT_EQ(device_level(), 0);
}

TEST_F(FormsTest, PaintedReportFieldsReachTheConsoleAndThePage) {
    report_form("pr", "pr.txt", 12, 2);
    run("pr_u = \"xy\"\npr_v = 7");
    run("put pr_u, pr_v to report pr");
    EXPECT_TRUE(form_errors().empty()) << testing::PrintToString(errors());
    // The same two rows look different on each side: the console gets them padded to the 12
    // columns of the page, while the file gets them without trailing blanks and with a newline
    // each.
    EXPECT_EQ(console_capture(), "xy" + blanks(10) + "7" + blanks(11));
    EXPECT_EQ(file_text("pr.txt"), "xy\n7\n");
}

TEST_F(FormsTest, PutPaintsAFormsFieldsBeforeItsTextsAndAppendAfter) {
    // The field runs from column 4 to 13, the background text over all 15 columns.
    run("form pc\nbegin\n\"[\" pc_v     !\"]\"\nend\npc_v = \"abcde\"");
    // Five letters in ten columns leave five blanks, three on the left and two on the right.
    const std::string field = "   abcde  "; // a centred field pads the odd blank on the left
    const std::string text = "[" + blanks(13) + "]";
    run("put form pc");
    EXPECT_EQ(console_capture(), field + text);
    run("append form pc");
    EXPECT_EQ(console_capture(), text + field);
    // On a page either order leaves the field between the texts.
    report_form("pcr", "pc.txt", 20, 1);
    run("put form pc new report pcr");
    // The field's three blanks follow columns 1 to 3, which makes six between "[" and "a". In the
    // put order the background row comes last, so its 13 blanks must not wipe out the field.
    EXPECT_EQ(file_text("pc.txt"), "[      abcde  ]\n");
    // "new" replaces the page written by the put above; without it the file would hold both pages.
    run("append form pc new report pcr");
    EXPECT_EQ(file_text("pc.txt"), "[      abcde  ]\n");
}

TEST_F(FormsTest, ReportDirectionsAppendTruncateAndRead) {
    report_form("rd", "rd.txt", 10, 2);
    // The unnamed stream is closed at the end of the statement, so the line is on disk before the
    // script opens the file.
    std::ofstream("rd.txt") << "old\n";
    run("rd_v = \"one\"\nput rd_v to report rd");
    // "to" keeps the old line and adds a full page of two rows, the second one empty. "new" below
    // starts the file afresh.
    EXPECT_EQ(file_text("rd.txt"), "old\none\n\n");
    run("rd_v = \"two  \"\nput rd_v new report rd");
    EXPECT_EQ(file_text("rd.txt"), "two\n\n");
    run("rd_v = \"\"\nget rd_v from report rd");
    // The variable was emptied first, so "two" must come from the file, where the trailing blanks
    // had already been dropped.
    EXPECT_STREQ(lookup_symbol("rd_v")->value.string, "two");
    EXPECT_EQ(file_text("rd.txt"), "two\n\n"); // reading writes nothing back
}

TEST_F(FormsTest, AnAbandonedTruncatingReportLeavesTheOldFile) {
    report_form("ra", "ra.txt", 10, 1);
    std::ofstream("ra.txt") << "kept\n";
    // A value that is not a variable abandons the run.
    run("ra_v = 1\ndirect begin\nput ra_v\nput 5\nend new report ra");
    EXPECT_EQ(form_errors(), std::vector<int>{-4});
    EXPECT_EQ(device_level(), 0);
    EXPECT_EQ(file_text("ra.txt"), "kept\n");
}

TEST_F(FormsTest, SetPageSizeChangesEveryOpenReportOfTheForm) {
    report_form("ps", "ps1.txt", 4, 1);
    // Both nested blocks open report ps at 4 columns by 1 row, and the size changes while both are
    // open. The outer block ends last and rewrites the file, so the file shows its size: at the
    // old size it would hold "abcd" on a single row.
    run("ps_v = \"abcdefgh\"\ndirect begin\ndirect begin\nset report ps page size 2, 8\nput ps_v\n"
        "end new report ps\nput ps_v\nend new report ps");
    EXPECT_TRUE(form_errors().empty()) << testing::PrintToString(errors());
    EXPECT_EQ(slot_text("ps", "width"), "8");
    EXPECT_EQ(slot_text("ps", "depth"), "2");
    // The length comes first, the width last; the outer report took the new size too.
    EXPECT_EQ(file_text("ps1.txt"), "abcdefgh\n\n");
}

TEST_F(FormsTest, AppendStartsANewPageWhenTheRowsRunOutOrThePageIsDone) {
    report_form("ap", "ap.txt", 10, 2);
    // The first a and b fill the two rows, so the next a opens page two. done_with_page closes
    // that page with its second row empty, and the last b opens page three, which is also filled
    // up with an empty row.
    run("ap_a = \"a\"\nap_b = \"b\"\ndirect begin\nappend ap_a\nappend ap_b\nappend ap_a\n"
        "done_with_page\nappend ap_b\nend new report ap");
    EXPECT_TRUE(form_errors().empty()) << testing::PrintToString(errors());
    EXPECT_EQ(file_text("ap.txt"), "a\nb\na\n\nb\n\n");
}

TEST_F(FormsTest, SectionsComposeHeaderBodyAndFooter) {
    report_form("sc", "sc.txt", 12, 4);
    // Header and footer take one row each of the 4, leaving two body rows. The third item
    // therefore starts a second page, whose unused body row stays empty so that the footer keeps
    // its place at the bottom.
    run("form sc_head\nbegin\n\"Title\"\nend\nform sc_line\nbegin\nsc_item  <\nend\n"
        "form sc_foot\nbegin\n\"-- end --\"\nend\n"
        "set report sc header sc_head\nset report sc body sc_line\nset report sc footer sc_foot\n"
        "direct begin\nsc_item = \"one\"\nappend sc_item\nsc_item = \"two\"\nappend sc_item\n"
        "sc_item = \"three\"\nappend sc_item\nend new report sc");
    EXPECT_TRUE(form_errors().empty()) << testing::PrintToString(errors());
    EXPECT_EQ(file_text("sc.txt"), "Title\none\ntwo\n-- end --\nTitle\nthree\n\n-- end --\n");
}

TEST_F(FormsTest, GetReadsADeepFieldTrimmedAndEofFollowsTheFile) {
    report_form("gr", "gr.txt", 10, 2);
    std::ofstream("gr.txt") << "  first  \r\nsecond\nthird\n";
    // The bar makes gr_addr two rows deep, so one get takes two lines of the file and joins them
    // with a newline. Outer blanks and the "\r" are removed.
    run("form gr_two\nbegin\ngr_addr |<\nend\nform gr_one\nbegin\ngr_line  <\nend");
    run("gr_addr = \"\"\ndirect begin\ngr_e0 = eof\nget form gr_two\ngr_e1 = eof\n"
        "get form gr_one\nget form gr_one\ngr_e2 = eof\ngr_e3 = eof gr\nend from report gr\n"
        "gr_e4 = eof");
    EXPECT_TRUE(form_errors().empty()) << testing::PrintToString(errors());
    EXPECT_STREQ(lookup_symbol("gr_addr")->value.string, "first\nsecond");
    // The second get of gr_one comes after the last line, and gr_line still holds "third".
    EXPECT_STREQ(lookup_symbol("gr_line")->value.string, "third");
    // gr_e0 is taken before reading, gr_e1 while "third" is still unread, and gr_e4 after the
    // block, where the report is no longer the current device. gr_e3 asks for the report by name
    // and agrees with gr_e2.
    for (const char *name : {"gr_e0", "gr_e1", "gr_e4"})
        EXPECT_EQ(lookup_symbol(name)->value.string, std::string("no")) << name;
    for (const char *name : {"gr_e2", "gr_e3"})
        EXPECT_EQ(lookup_symbol(name)->value.string, std::string("yes")) << name;
}

TEST_F(FormsTest, GetRefusesTheLogicalConstantsAndFreesOtherLogicals) {
    report_form("gl", "gl.txt", 10, 2);
    std::ofstream("gl.txt") << "42\n";
    // The refused name comes first in the list, followed by a variable that holds a logical value.
    // The constant must keep its symbol and its text, while the variable must lose its logical
    // flag.
    run("gl_flag = yes\nget yes, gl_flag from report gl");
    EXPECT_EQ(form_errors(), std::vector<int>{-171});
    EXPECT_EQ(lookup_symbol("yes"), YESSYM);
    EXPECT_STREQ(YESSYM->value.string, "yes");
    Symbol *flag = lookup_symbol("gl_flag");
    EXPECT_FALSE(flag->flags & FLAG_LOGICAL);
}

TEST_F(FormsTest, ReadStoresAConsoleLineAfterItsPrompt) {
    deliver_console_line("hello there");
    run("rl_v = \"\"\nread rl_v, \"Name: \"");
    EXPECT_STREQ(lookup_symbol("rl_v")->value.string, "hello there");
    // The line that was read is not echoed in the capture. With no prompt given, as in the second
    // read, " ? " takes its place.
    EXPECT_EQ(console_capture(), "Name: \tyes\r\n");
    deliver_console_line("again");
    run("read rl_v");
    EXPECT_EQ(console_capture(), " ? \tyes\r\n");
}

TEST_F(FormsTest, DevicesRefuseWhatIsNotAForm) {
    report_form("dr", "dr.txt", 4, 1);
    // The field spans columns 0 to 10, so the form is 11 columns wide and cannot fit the 4 columns
    // of report dr; that is the last case below. dr_none holds a plain integer where a form is
    // needed, and "set body" names no report while none is open.
    run("form dr_wide\nbegin\ndr_v      <\nend\ndr_v = 1");
    expect_refusals({
        {"set body dr_wide", -164},
        {"dr_none = 1\nput dr_v to dialog dr_none", -157},
        {"dr_none = 1\nput dr_v to report dr_none", -150},
        {"put form dr_wide to report dr", -165},
    });
}

TEST_F(FormsTest, ADialogWritesItsFieldsToTheConsole) {
    run("remember dg, \"width\", 20\nremember dg, \"depth\", 3\nremember dg, \"name\", \"Ask\"\n"
        "dg_v = \"shown\"");
    run("put dg_v to dialog dg");
    EXPECT_TRUE(form_errors().empty()) << testing::PrintToString(errors());
    // Five characters arrive although the dialog is 20 wide: its field is not padded as a screen's
    // is.
    EXPECT_EQ(console_capture(), "shown");
    EXPECT_EQ(device_level(), 0);
}

TEST_F(FormsTest, PageAndFieldEventsSteerThePainting) {
    // The field is 7 columns wide and the value has 20 letters, so it is cut after 7 and again
    // after 14. FIELDEVENT counts its calls and answers yes while the count is below 3. The last 6
    // letters fit and cause no call, which leaves fe_count at 2.
    run("function PAGEEVENT\nargument device, statement\nreturn pe_answer\n\n"
        "function FIELDEVENT\nargument device, variable\nbegin\nfe_count = fe_count + 1\n"
        "return fe_count lt 3\nend\n"
        "form pe\nbegin\npe_v  <\nend\npe_answer = no\nfe_count = 0\n"
        "pe_v = \"abcdefghijklmnopqrst\"\nenable expert");
    run("put form pe");
    EXPECT_EQ(console_capture(), ""); // PAGEEVENT said no
    run("pe_answer = yes");
    run("put form pe");
    // A cut line is offered to FIELDEVENT, which asks twice for the next part of the line.
    EXPECT_EQ(console_capture(), "abcdefg"
                                 "hijklmn"
                                 "opqrst ");
    EXPECT_EQ(lookup_symbol("fe_count")->value.integer, 2);
    run("disable expert");
}

} // namespace
