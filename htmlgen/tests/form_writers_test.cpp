// Fields as form controls: sizes in characters, list options, values, the form record, and
// the check script the designer's handlers call, run by node.
#include "htmlgen/element_output.h"
#include "htmlgen/form_writers.h"
#include "htmlgen/measures.h"
#include "htmlgen/page_context.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "records/gpk_records.h"
#include "testing/child_process.h"

#include <fstream>

namespace {

// Tests write fields into a started run, with the file name and page number set in the shared save
// state. The measured W turns a box size into a known count of characters: 20 * char_w is a box
// twenty characters wide.
class FormWritersTest : public HtmlgenTest {
protected:
    void SetUp() override {
        ASSERT_EQ(start(site), 0u);
        save_state().current_file_name = "site";
        save_state().current_page = 1;
        MeasureText("W", "Courier New#8#Normal#0#0#0", &char_w, &char_h);
        ASSERT_GT(char_h, 0);
    }
    GpkObject *field(int type, int x, int y, int w, int h) {
        // Callers give a width and a height, while add_field takes the right and bottom corner:
        // field(2, 10, 10, 200, 40) spans 10 to 210 across and 10 to 50 down.
        GpkObject *o = site.add_field(type, x, y, x + w, y + h);
        site.define(o);
        return o;
    }
    ElementOutput *write(GpkObject *o, const HtmlRect &outer) {
        return WriteFormField(context, outer, outer, o);
    }

    // Members are built in this order and the context takes the site's window, so the site has to
    // stay declared first.
    SiteBuilder site{"form_writers"};
    PageContext context{site.window(), site.page_rect()};
    int char_w = 0, char_h = 0;
};

TEST_F(FormWritersTest, TextAreasLoseTwoRowsAndEightColumns) {
    // Two rows come off, but a box of two or more rows keeps at least two: 5 gives 3, while 3
    // would give 1 and is raised to 2. A box of a single row stays at 1. The width loses eight
    // columns, 20 - 8 = 12.
    struct Case {
        int rows;
        const char *written;
    } cases[] = {{5, " rows=\"3\""}, {3, " rows=\"2\""}, {2, " rows=\"2\""}, {1, " rows=\"1\""}};
    for (const Case &c : cases) {
        GpkObject *o = field(2, 10, 10, 200, 40);
        // The vertical scrollbar makes a type 2 field a text area; without it the same type is
        // written as a single-line input.
        o->y_scrollbar = 1;
        ElementOutput *e = write(o, {0, 0, 20 * char_w, c.rows * char_h});
        ASSERT_TRUE(e);
        EXPECT_EQ(e->control_kind, 0x100);
        EXPECT_EQ(e->opening, "<textarea");
        EXPECT_NE(e->closing.find(std::string(c.written) + " cols=\"12\""), std::string::npos)
            << c.rows << ": " << e->closing;
        EXPECT_TRUE(e->closing.ends_with(">\n\t\t</textarea>")) << e->closing;
    }
}

TEST_F(FormWritersTest, ATableLayoutTextFieldHasNoSizeACssOneDoes) {
    GpkObject *o = field(2, 10, 10, 200, 20);
    ElementOutput *e = write(o, {0, 0, 200, 20});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->attributes, " type=\"text\"");
    EXPECT_EQ(e->closing.find("size"), std::string::npos) << e->closing;
    EXPECT_EQ(e->closing, ">");
    save_state().build_mode = BUILD_XHTML;
    e = write(o, {0, 0, 200, 20});
    EXPECT_NE(e->closing.find(" size=\""), std::string::npos) << e->closing;
    EXPECT_TRUE(e->closing.ends_with(" />"));
}

TEST_F(FormWritersTest, ListLinesBecomeOptions) {
    GpkObject *o = field(10, 10, 10, 120, 60);
    // The blank first line yields no option and the two blanks before Red shrink to one. A line
    // that opens its own option tag keeps it and gains just the missing end tag; a line with both
    // tags changes only in its indentation.
    site.set_slot(
        o, "display",
        SiteBuilder::text(
            "\r\n  Red\r\n<option selected>Green\n\t<option value=\"b\">Blue</option>\n"));
    site.set_slot(o, "htm_name", SiteBuilder::chars("colour"));
    ElementOutput *e = write(o, {0, 0, 120, 3 * char_h});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->opening, "<select");
    EXPECT_EQ(e->closing, " name=\"colour\" size=\"3\">\n\t\t<option> Red</option>"
                          "\n\t\t<option selected>Green</option>"
                          "\n\t\t<option value=\"b\">Blue</option>\n\t\t</select>");
    EXPECT_EQ(e->variants[save_state().scene_view], "List colour ");
}

TEST_F(FormWritersTest, ButtonsShowTheirNameWithoutAValue) {
    static char name[] = "Send";
    GpkObject *o = field(1, 10, 10, 80, 24);
    o->name = name;
    site.set_slot(o, "htm_btn", SiteBuilder::chars("submit"));
    ElementOutput *e = write(o, {0, 0, 80, 24});
    // The name points at the test's own array, so it is taken off before an assertion can leave
    // the test with it still attached.
    o->name = nullptr;
    ASSERT_TRUE(e);
    EXPECT_EQ(e->control_kind, 4);
    EXPECT_EQ(e->attributes, " type=\"submit\"");
    EXPECT_EQ(e->closing, " value=\"Send\">");
    site.set_slot(o, "htm_value", SiteBuilder::chars("Go"));
    // A type among the designer's attributes suppresses the generated one, since the tag would
    // otherwise carry two; the designer's text follows the value.
    site.set_slot(o, "java_events", SiteBuilder::chars("type=\"button\""));
    e = write(o, {0, 0, 80, 24});
    EXPECT_EQ(e->attributes, "") << "the designer names the type";
    EXPECT_EQ(e->closing, " value=\"Go\" type=\"button\">");
}

// What the canvas shows of a field reaches the page: a button's caption from its control, a
// text field's own text, the captions beside check boxes and radio boxes.
TEST_F(FormWritersTest, FieldsKeepTheTextsTheCanvasShows) {
    GpkObject *button = field(1, 10, 10, 80, 24);
    site.set_slot(button, "name", SiteBuilder::chars("Send <now>"));
    site.set_slot(button, "htm_btn", SiteBuilder::chars("submit"));
    ElementOutput *e = write(button, {0, 0, 80, 24});
    ASSERT_TRUE(e);
    // Inside the quoted attribute just the opening bracket is escaped, whereas the caption beside
    // a box is page text and has both brackets escaped.
    EXPECT_EQ(e->closing, " value=\"Send &lt;now>\">");

    static char typed[] = "Tom & Jerry";
    GpkObject *text = field(2, 10, 40, 200, 20);
    text->display_text = typed;
    e = write(text, {0, 0, 200, 20});
    ASSERT_TRUE(e);
    // rfind with position 0 tests for a prefix: the value has to come first, and whatever follows
    // it is left open.
    EXPECT_EQ(e->closing.rfind(" value=\"Tom &amp; Jerry\"", 0), 0u) << e->closing;
    GpkObject *area = field(2, 10, 70, 200, 60);
    area->y_scrollbar = 1;
    area->display_text = typed;
    e = write(area, {0, 0, 200, 60});
    ASSERT_TRUE(e);
    // Browsers drop a line break directly after the textarea tag, so the text can start on its own
    // line without gaining an empty one.
    EXPECT_TRUE(e->closing.ends_with(">\nTom &amp; Jerry\n\t\t</textarea>")) << e->closing;

    for (int type : {6, 20}) {
        GpkObject *box = field(type, 10, 140, 120, 20);
        site.set_slot(box, "name", SiteBuilder::chars("Send <now>"));
        e = write(box, {0, 0, 120, 20});
        ASSERT_TRUE(e);
        EXPECT_EQ(e->closing, "> Send &lt;now&gt;") << type;
    }
    text->display_text = area->display_text = nullptr;
}

TEST_F(FormWritersTest, EachFieldTypeHasItsControl) {
    struct Case {
        int type;
        const char *button;
        bool checked;
        std::uint16_t kind;
        const char *tag, *attributes, *closing;
    } cases[] = {
        {6, "", true, 8, "<input", " type=\"checkbox\"", " checked=\"checked\">"},
        {20, "", false, 0x20, "<input", " type=\"radio\"", ">"},
        {8, "", false, 0x10, "<input", " type=\"hidden\"", ">"},
        {19, "", false, 0x400, "<select", " size=\"1\"", ">\n\t\t</select>"},
        {1, "reset", false, 2, "<input", " type=\"reset\"", ">"},
        {3, "browser", false, 0x800, "<input", " type=\"file\"", " size=\"1\">"},
    };
    // The kinds in the table are different single bits. A type 1 field takes its kind from
    // htm_btn: reset gives 2 here, submit gives 4 in the button test.
    for (const Case &c : cases) {
        GpkObject *o = field(c.type, 10, 10, 60, 20);
        if (*c.button) site.set_slot(o, "htm_btn", SiteBuilder::chars(c.button));
        if (c.checked) site.set_slot(o, "htm_check", SiteBuilder::chars("yes"));
        ElementOutput *e = write(o, {0, 0, 60, 20});
        ASSERT_TRUE(e) << c.type;
        EXPECT_EQ(e->control_kind, c.kind) << c.type;
        EXPECT_EQ(e->opening, c.tag) << c.type;
        EXPECT_EQ(e->attributes, c.attributes) << c.type;
        EXPECT_EQ(e->closing, c.closing) << c.type;
    }
}

TEST_F(FormWritersTest, DesignerMarkupIsTheWholeControl) {
    GpkObject *o = field(6, 10, 10, 20, 20);
    // Text that is a whole tag replaces the control, so the opening holds all of it and the
    // closing stays empty; text made of attributes alone is added to the generated tag instead.
    site.set_slot(o, "java_events", SiteBuilder::chars("<input type=\"checkbox\" name=\"x\">"));
    ElementOutput *e = write(o, {0, 0, 20, 20});
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->designer_markup);
    EXPECT_EQ(e->opening, "\t\t<input type=\"checkbox\" name=\"x\">");
    EXPECT_TRUE(e->closing.empty());
    EXPECT_FALSE(page_settings().form_flags & FORM_FLAG_PLAIN_CONTROL);
    EXPECT_EQ(write(field(7, 0, 0, 10, 10), {0, 0, 10, 10}), nullptr) << "no control";
}

TEST_F(FormWritersTest, AContainerIsAFormPostedByDefault) {
    GpkObject *o = field(21, 0, 0, 400, 300);
    site.set_slot(o, "htm_action", SiteBuilder::chars("/cgi/send"));
    ElementOutput *e = write(o, {0, 0, 400, 300});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, ELEMENT_FORM);
    EXPECT_EQ(e->opening, "<form");
    EXPECT_EQ(e->closing, " action=\"/cgi/send\" method=\"post\">");
    // With no designer tag the element's opening and closing are joined around an id made from its
    // serial, and a line break follows. A designer's tag comes back as given, and then no element
    // is needed.
    EXPECT_EQ(WriteFormTag(o, "", "\t", e), "<form id=\"e" + std::to_string(e->serial) +
                                                "\" action=\"/cgi/send\" method=\"post\">\n");
    EXPECT_EQ(WriteFormTag(o, "<form name=\"mine\">", "\t", nullptr), "<form name=\"mine\">");
}

TEST_F(FormWritersTest, TheCheckScriptStopsAtTheFirstEmptyField) {
    GpkObject *o = field(1, 10, 10, 80, 24);
    site.set_slot(o, "java_events",
                  SiteBuilder::chars("onclick=\"return tsCheckForm(this.form)\""));
    ASSERT_TRUE(write(o, {0, 0, 80, 24}));
    EXPECT_TRUE(page_settings().script_flags & SCRIPT_CHECK_FORM);
    std::string script = WriteFormCheckScript(page_settings().script_flags);
    EXPECT_EQ(script[0], '\n');
    std::string probe =
        script +
        "var shown = '', focused = null;\n"
        "function alert(text) { shown = text; }\n"
        "function field(type, value) { return {type: type, value: value, focus: function () "
        "{ focused = this; }}; }\n"
        "var form = {elements: [field('TEXT', 'a'), field('checkbox', ''), "
        "field('password', ''), field('file', '')]};\n"
        "if (tsCheckForm(form) !== false) process.exit(2);\n"
        "if (shown !== 'Please enter required information in the field.') process.exit(3);\n"
        "if (focused !== form.elements[2]) process.exit(4);\n"
        "form.elements[2].value = 'x'; form.elements[3].value = 'y';\n"
        "if (tsCheckForm(form) !== true) process.exit(5);\n";
    std::string stand_ins = WriteFormCheckScript(SCRIPT_POPUP_STANDINS);
    EXPECT_NE(stand_ins.find("// Code not found: \\Notes\\tsPopupShow.js"), std::string::npos);
    probe +=
        stand_ins + "if (tsPopupShow() !== false || tsPopupHide() !== false) process.exit(6);\n";
    std::string path = folder.file("check_form.js");
    // The stream is a temporary that closes at the end of this statement, so the script is fully
    // written before node reads it.
    std::ofstream(path, std::ios::binary) << probe;
    testing_support::ChildRun run;
    run.argv = {HTMLGEN_NODE, path};
    testing_support::ChildResult result = testing_support::run_child(run);
    EXPECT_TRUE(result.exited_with(0)) << result.output;
}

} // namespace
