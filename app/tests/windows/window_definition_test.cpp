#include "window_test_support.h"

#include "app/windows/int_range.h"
#include "app/windows/window_definition.h"
#include "records/cpr_field.h"
#include "records/layout_box.h"

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Fields made through the reader's hook: the object's "kind" int is the field type, a
// tabs field's "current" int its page.
CPR_FIELD *make_test_field(CPR_WIN *window, Symbol *object) {
    auto *field = new CPR_FIELD;
    field->window = window;
    field->object = object;
    Symbol *kind = slot_value(object, "kind");
    field->type = kind != nil_symbol() ? value_int(kind) : 2;
    Symbol *current = slot_value(object, "current");
    if (current != nil_symbol()) field->status = value_int(current);
    CPR_FIELD **tail = &window->firstField;
    while (*tail)
        tail = &(*tail)->next;
    *tail = field;
    return field;
}
class DefinitionReader : public ::testing::Test {
protected:
    void SetUp() override { SetDefinitionFieldHooks({make_test_field, nullptr, nullptr}); }
    void TearDown() override {
        while (CPR_FIELD *field = window.firstField) {
            window.firstField = field->next;
            delete field;
        }
        SetDefinitionFieldHooks({});
    }
    CPR_WIN &read(Symbol *definition) {
        EXPECT_EQ(ReadWindowDefinition(definition, &window), 1);
        return window;
    }
    std::vector<std::string> field_objects() const {
        std::vector<std::string> names;
        for (CPR_FIELD *f = window.firstField; f; f = f->next)
            names.emplace_back(get_symbol_name(f->object));
        return names;
    }
    CPR_WIN window;
};

TEST_F(DefinitionReader, KindAndSubtypeFromTypeWords) {
    struct Case {
        const char *type;
        const char *subtype; // null: no "subtype" slot
        std::int32_t kind, sub, relation;
    };
    const Case cases[] = {
        {nullptr, nullptr, WINDOW_TEXT, SUBTYPE_EDIT, 0},
        {"text", nullptr, WINDOW_TEXT, SUBTYPE_EDIT, 0},
        {"canvas", nullptr, WINDOW_CANVAS, SUBTYPE_EDIT, 0},
        {"frame", nullptr, WINDOW_FRAME, SUBTYPE_EDIT, 1},
        {"netedit", nullptr, WINDOW_CANVAS, SUBTYPE_NETWORK, 0},
        {"dialog", nullptr, WINDOW_DIALOG, SUBTYPE_DIALOG, 0},
        {"dialog", "modal", WINDOW_DIALOG, SUBTYPE_MODAL_DIALOG, 0},
        {"dialog", "dock", WINDOW_DIALOG, SUBTYPE_DOCKED_PANEL, 0},
        {"dialog", "other", WINDOW_DIALOG, SUBTYPE_DIALOG, 0},
        {"Dialog", nullptr, WINDOW_TEXT, SUBTYPE_EDIT, 0},
    };
    for (const Case &c : cases) {
        Symbol *d = fresh_object("kind");
        if (c.type) put_slot(d, "type", make_char(c.type));
        if (c.subtype) put_slot(d, "subtype", make_char(c.subtype));
        CPR_WIN w;
        ReadWindowDefinition(d, &w);
        EXPECT_EQ(std::tie(w.kind, w.subtype, w.frameRelation),
                  std::make_tuple(c.kind, c.sub, c.relation))
            << (c.type ? c.type : "(none)") << " " << (c.subtype ? c.subtype : "");
    }
}

TEST_F(DefinitionReader, DialogWithNonTextSubtypeReadsNoWindowAttributes) {
    Symbol *d = fresh_object("dlg");
    put_slot(d, "type", make_char("dialog"));
    put_slot(d, "subtype", make_int(18));
    put_slot(d, "icon", make_char("card"));
    put_slot(d, "panel", NOSYM);
    put_slot(d, "panel_depth", make_int(40));
    put_slot(d, "x_scrollbar", YESSYM);
    CPR_WIN &w = read(d);
    EXPECT_EQ(w.subtype, -1);
    EXPECT_EQ(std::tie(w.panelSide, w.panelSize), std::make_tuple(0, 0));
    EXPECT_EQ(w.largeIcon, 0u);
    EXPECT_EQ(w.windowFlags & 1u, 0u);
    // A dialog class window gets no label from its name.
    EXPECT_EQ(w.label, nullptr);
}

TEST_F(DefinitionReader, NameIsCutAtTheFirstBlankAfterItsFirstCharacter) {
    const std::pair<const char *, const char *> cases[] = {
        {"ab cd", "ab"}, {" ab", " ab"}, {"ab\ncd", "ab"}, {"abc", "abc"}, {" a b", " a"}};
    for (const auto &[name, expected] : cases) {
        Symbol *d = fresh_object("named");
        put_slot(d, "name", make_char(name));
        CPR_WIN w;
        ReadWindowDefinition(d, &w);
        EXPECT_STREQ(w.name, expected) << name;
        EXPECT_STREQ(w.label, expected) << "the label copies the name";
    }
    Symbol *d = fresh_object("unnamed");
    CPR_WIN &w = read(d);
    EXPECT_STREQ(w.name, get_symbol_name(d));
}

TEST_F(DefinitionReader, LabelFromItsNameAttributeOrItsText) {
    Symbol *with_object = fresh_object("lab");
    Symbol *label_object = fresh_object("labobj");
    put_slot(label_object, "name", make_char("From object"));
    put_slot(with_object, "label", label_object);
    EXPECT_STREQ(read(with_object).label, "From object");

    Symbol *with_text = fresh_object("lab");
    put_slot(with_text, "label", make_char("Plain"));
    CPR_WIN w;
    ReadWindowDefinition(with_text, &w);
    EXPECT_STREQ(w.label, "Plain");
}

TEST_F(DefinitionReader, FieldsComeFromOneObjectAtMostSixSuperclassesUp) {
    // A chain d0 -> d1 -> ... -> d7 whose only fields sit at the given level.
    auto chain_with_fields_at = [](int level) {
        std::vector<Symbol *> chain;
        for (int i = 0; i <= 7; ++i)
            chain.push_back(fresh_object("chain"));
        for (int i = 0; i < 7; ++i)
            put_slot(chain[i], "superclass", chain[i + 1]);
        Symbol *field = fresh_object("chainfield");
        put_slot(field, "kind", make_int(2));
        put_slot(chain[level], "field1", field);
        return chain[0];
    };
    EXPECT_EQ(read(chain_with_fields_at(6)).firstField != nullptr, true);
    TearDown();
    SetUp();
    EXPECT_EQ(read(chain_with_fields_at(7)).firstField, nullptr);
    TearDown();
    SetUp();

    // The first class with fields is the only one whose fields are made.
    Symbol *base = fresh_object("base");
    Symbol *middle = fresh_object("middle");
    Symbol *d = fresh_object("leaf");
    put_slot(d, "superclass", middle);
    put_slot(middle, "superclass", base);
    Symbol *mine = script_object("defr_mine");
    Symbol *theirs = script_object("defr_theirs");
    Symbol *no_slots = make_char("no object");
    for (Symbol *f : {mine, theirs})
        put_slot(f, "kind", make_int(2));
    put_slot(middle, "field1", mine);
    put_slot(middle, "field2", no_slots);
    put_slot(base, "field1", theirs);
    read(d);
    EXPECT_EQ(field_objects(), std::vector<std::string>{"defr_mine"});
}

TEST_F(DefinitionReader, TabsFieldShowsOnlyTheFieldsOfItsCurrentPage) {
    Symbol *d = fresh_object("tabsdlg");
    Symbol *tabs = script_object("defr_tabs");
    put_slot(tabs, "kind", make_int(22));
    put_slot(tabs, "current", make_int(1));
    std::vector<Symbol *> pages;
    for (int p = 0; p < 3; ++p) {
        Symbol *page = script_object(("defr_page" + std::to_string(p)).c_str());
        Symbol *field = script_object(("defr_onpage" + std::to_string(p)).c_str());
        put_slot(field, "kind", make_int(6));
        put_slot(page, "field1", field);
        put_slot(tabs, ("page" + std::to_string(p + 1)).c_str(), page);
        pages.push_back(page);
    }
    put_slot(d, "field1", tabs);
    read(d);
    ASSERT_EQ(field_objects(), (std::vector<std::string>{"defr_tabs", "defr_onpage0",
                                                         "defr_onpage1", "defr_onpage2"}));
    int index = 0;
    for (CPR_FIELD *f = window.firstField->next; f; f = f->next, ++index) {
        EXPECT_EQ(f->tabPage, pages[index]);
        EXPECT_EQ(f->hidden, index != 1) << "page " << index;
    }
}

TEST_F(DefinitionReader, GridVisibleAndItsOptions) {
    struct Case {
        Symbol *grid;
        const char *option; // null: no "grid_option"
        std::int32_t visible;
        std::uint32_t options;
    };
    const Case cases[] = {
        {make_char("on"), nullptr, 1, 3},      {YESSYM, "vertical", 1, 1},
        {make_char("on"), "horizontal", 1, 2}, {make_char("on"), "diagonal", 0 + 1, 0},
        {make_char("off"), nullptr, 0, 3},     {NOSYM, "vertical", 0, 1},
    };
    for (const Case &c : cases) {
        Symbol *d = fresh_object("grid");
        put_slot(d, "type", make_char("canvas"));
        put_slot(d, "grid", c.grid);
        if (c.option) put_slot(d, "grid_option", make_char(c.option));
        CPR_WIN w;
        ReadWindowDefinition(d, &w);
        EXPECT_EQ(std::tie(w.gridVisible, w.gridOptions), std::make_tuple(c.visible, c.options))
            << (c.option ? c.option : "(no option)");
        EXPECT_EQ(w.gridStepX, w.layoutBox->charWidth);
        EXPECT_EQ(w.gridStepY, w.layoutBox->lineHeight / 2);
    }
    Symbol *d = fresh_object("gridsteps");
    put_slot(d, "type", make_char("canvas"));
    put_slot(d, "grid_x", make_int(0));
    put_slot(d, "grid_y", make_int(0));
    CPR_WIN &w = read(d);
    EXPECT_EQ(w.gridStepX, 0);
    EXPECT_EQ(w.gridStepY, w.layoutBox->lineHeight / 2);
}

TEST_F(DefinitionReader, ZoomAndAntialiasOnlyInTheirRanges) {
    struct Case {
        Symbol *scale, *antialias;
        std::int32_t zoom, smoothing;
    };
    const Case cases[] = {
        {make_int(0), make_int(101), 100, 0},      {make_int(-5), make_int(-1), 100, 0},
        {make_int(150), make_int(100), 150, 100},  {make_float(150.0), make_int(0), 100, 0},
        {make_char("150"), make_int(40), 100, 40},
    };
    for (const Case &c : cases) {
        Symbol *d = fresh_object("zoom");
        put_slot(d, "scalex", c.scale);
        put_slot(d, "antialias", c.antialias);
        CPR_WIN w;
        ReadWindowDefinition(d, &w);
        EXPECT_EQ(std::tie(w.zoomX, w.zoomY, w.antialias),
                  std::make_tuple(c.zoom, 100, c.smoothing));
    }
}

TEST_F(DefinitionReader, LandscapeTurnsThePageAndScalesItThroughTheZoom) {
    Symbol *d = fresh_object("page");
    put_slot(d, "type", make_char("canvas"));
    put_slot(d, "scale", make_char("pixel"));
    put_slot(d, "scalex", make_int(200));
    put_slot(d, "scaley", make_int(50));
    put_slot(d, "page_width", make_int(600));
    put_slot(d, "page_depth", make_int(800));
    CPR_WIN portrait;
    ReadWindowDefinition(d, &portrait);
    EXPECT_EQ(std::tie(portrait.portrait, portrait.pageUnitWidth, portrait.pageUnitHeight,
                       portrait.pageWidth, portrait.pageHeight),
              std::make_tuple(1, 600, 800, 1200, 400));

    put_slot(d, "orientation", make_char("landscape"));
    CPR_WIN &w = read(d);
    EXPECT_EQ(std::tie(w.portrait, w.pageUnitWidth, w.pageUnitHeight, w.pageWidth, w.pageHeight),
              std::make_tuple(0, 800, 600, 1600, 300));
}

TEST_F(DefinitionReader, PagesInCellsCountCharactersAndLines) {
    Symbol *d = fresh_object("cells");
    put_slot(d, "scale", make_char("cell"));
    put_slot(d, "page_width", make_int(10));
    put_slot(d, "page_depth", make_int(4));
    put_slot(d, "orientation", make_char("landscape"));
    CPR_WIN &w = read(d);
    std::int32_t cw = w.layoutBox->charWidth, lh = w.layoutBox->lineHeight;
    ASSERT_GT(cw, 0);
    EXPECT_EQ(std::tie(w.pageUnitWidth, w.pageUnitHeight, w.pageWidth, w.pageHeight),
              std::make_tuple(4 * (lh + lh / 2), 10 * cw, 4 * (lh + lh / 2), 10 * cw));

    // Counts whose sides are beyond what a display shows are held to the coordinate limit.
    Symbol *huge = fresh_object("hugecells");
    put_slot(huge, "scale", make_char("cell"));
    put_slot(huge, "page_width", make_int(INT32_MIN));
    put_slot(huge, "page_depth", make_int(INT32_MAX));
    CPR_WIN &h = read(huge);
    EXPECT_EQ(
        std::tie(h.pageUnitWidth, h.pageUnitHeight, h.pageWidth, h.pageHeight),
        std::make_tuple(-COORDINATE_LIMIT, COORDINATE_LIMIT, -COORDINATE_LIMIT, COORDINATE_LIMIT));
}

TEST_F(DefinitionReader, ParentFramesMainWindowAndCentring) {
    Symbol *frame_object = fresh_object("parentframe");
    CPR_WIN *frame = CreateWindowRecord(frame_object);
    frame->kind = WINDOW_FRAME;
    Symbol *d = fresh_object("child");
    put_slot(d, "type", make_char("canvas"));
    put_slot(d, "parent", frame_object);
    put_slot(d, "main_window_app", YESSYM);
    put_slot(d, "func_open", make_char("on_open"));
    put_slot(d, "position", make_char("center"));
    CPR_WIN &w = read(d);
    EXPECT_EQ(w.parentWindow, frame);
    EXPECT_EQ(w.frameRelation, 0x402);
    EXPECT_STREQ(w.openProc, "on_open");
    EXPECT_EQ(w.centre, 1);
    frame->closed = 1;
    CloseMarkedWindows();

    Symbol *modal = fresh_object("modal");
    put_slot(modal, "type", make_char("dialog"));
    put_slot(modal, "subtype", make_char("modal"));
    CPR_WIN m;
    ReadWindowDefinition(modal, &m);
    EXPECT_EQ(m.centre, 1);
    put_slot(modal, "position", make_char("relative"));
    CPR_WIN r;
    ReadWindowDefinition(modal, &r);
    EXPECT_EQ(r.centre, 0);
}

TEST_F(DefinitionReader, WindowAttributesOfTextAndCanvasWindows) {
    Symbol *d = fresh_object("attrs");
    put_slot(d, "subtype", make_char("network"));
    put_slot(d, "x_scrollbar", YESSYM);
    put_slot(d, "border", NOSYM);
    put_slot(d, "panel_position", make_char("bottom"));
    put_slot(d, "panel_depth", make_int(30));
    put_slot(d, "focus", YESSYM);
    put_slot(d, "tooltip", NOSYM);
    put_slot(d, "icon", make_char("card"));
    CPR_WIN &w = read(d);
    EXPECT_EQ(std::tie(w.subtype, w.mode, w.graphWindow), std::make_tuple(25, 1, 1));
    EXPECT_EQ(w.windowFlags & 0x10003u, 1u);
    EXPECT_EQ(std::tie(w.panelSide, w.panelSize), std::make_tuple(3, 30));
    EXPECT_EQ(w.noFocus, 0);
    EXPECT_EQ(w.toolTipsEnabled, 0);
    EXPECT_STREQ(value_text(w.clutterMask), "*");
    // Without "mouse1" a text window's first button edits (0x80; 0x40 is move).
    EXPECT_EQ(w.mouseBindings[0].action, 0x80u);
    EXPECT_EQ(w.mouseBindings[1].action, 0u);
    // The interface pack carries the "card" icon.
    EXPECT_EQ(w.largeIcon, 501u);
    // "table" is carried; "chart" is known but not carried, so the fallback stands in.
    for (const auto &[name, icon] : {std::pair{"table", 504u}, std::pair{"chart", 32512u}}) {
        Symbol *named = fresh_object(std::string("icon_") + name);
        put_slot(named, "icon", make_char(name));
        EXPECT_EQ(read(named).largeIcon, icon) << name;
    }
    EXPECT_EQ(WindowIconId("card"), 501u);
    EXPECT_EQ(WindowIconId("Card"), 0u);

    Symbol *c = fresh_object("canvasattrs");
    put_slot(c, "type", make_char("canvas"));
    put_slot(c, "mode", make_char("network"));
    put_slot(c, "subsubtype", make_char("builder"));
    put_slot(c, "panel", NOSYM);
    CPR_WIN canvas;
    ReadWindowDefinition(c, &canvas);
    EXPECT_EQ(std::tie(canvas.subtype, canvas.mode, canvas.subSubtype), std::make_tuple(25, 2, 4));
    EXPECT_EQ(std::tie(canvas.panelSide, canvas.panelSize), std::make_tuple(4, 0));
    for (int i = 0; i < 3; ++i) {
        // Reset is 0x100 on every button of a canvas; 0x80 would be edit.
        EXPECT_EQ(canvas.mouseBindings[i].action, 0x100u);
        EXPECT_EQ(canvas.mouseBindings[i].button, i + 1);
        EXPECT_EQ(canvas.mouseBindings[i].scope, 3);
    }
}
} // namespace
