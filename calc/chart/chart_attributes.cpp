// Reading a chart field from its chart object: the kind, the switches, the scale, the unit,
// the 3-D view and the data block, and binding the variables the chart shows.
#include "calc/chart/chart_field.h"

#include "calc/chart/chart_text.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "calc/chart/chart_refresh_queue.h"
#include "engine/script_values.h"
#include "fields/attach_table.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"

#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

constexpr const char *UPDATE_DEMON = "UpdateAttach";
constexpr int CHART_TICK_LIMIT = 10000;

// The table lives inside the function, so it is built at the first use, whatever the order of
// static initialisation. It does not own the charts; they enter and remove themselves.
std::unordered_map<const CPR_FIELD *, CChartField *> &charts() {
    static std::unordered_map<const CPR_FIELD *, CChartField *> table;
    return table;
}

// The place in this list is the kind's code, 0 for "bar" and 3 for "pie", so the order must agree
// with the CHART_ constants.
const char *kind_names[] = {"bar",  "line", "stack", "pie",   "scatter", "HLCO",
                            "area", "3D",   "mix",   "bar_h", "stack_h"};

// Logical symbols are kept out, so a yes or no in a numeric slot does not pass for a number.
bool has_int(Symbol *v) {
    return v && v != nil_symbol() && v->type == TYPE_INT && !(v->flags & FLAG_LOGICAL);
}

// Whole integers within int range after an optional backslash, "+" and "-".
bool text_reads_as_int(const char *s) {
    if (!s) return false;
    if (*s == '\\') ++s;
    if (*s == '+') ++s;
    if (*s == '-') ++s;
    long long n = 0;
    for (; *s; ++s) {
        if (!std::isdigit(static_cast<unsigned char>(*s))) return false;
        n = n * 10 + (*s - '0');
        // Testing after each digit stops long before n could overflow. 2147483647 passes and
        // 2147483648 does not, though text_reads_as_float still accepts it.
        if (n > INT_MAX) return false;
    }
    return true;
}

// Exactly one floating-point number followed by nothing but white space.
bool text_reads_as_float(const char *s) {
    if (!s) return false;
    if (*s == '\\') ++s;
    char *end = nullptr;
    errno = 0;
    std::strtod(s, &end);
    // strtod leaves end at the start when it finds no number. What follows the number decides the
    // rest: "12.5 " passes and "12.5 kg" does not.
    if (end == s) return false;
    while (*end && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    return *end == 0;
}

// "column,row": both begin with a digit; each number is read as far as its digits go.
bool parse_cell_name(const char *name, int *column, int *row) {
    // "3,12" gives column 3 and row 12, and so does "3x,12y", because reading stops at the first
    // character that is no digit.
    if (!name || !std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    const char *comma = std::strchr(name, ',');
    if (!comma || !std::isdigit(static_cast<unsigned char>(comma[1]))) return false;
    auto number = [](const char *p) {
        long n = 0;
        for (; std::isdigit(static_cast<unsigned char>(*p)) && n <= INT_MAX; ++p)
            n = n * 10 + (*p - '0');
        return n > INT_MAX ? INT_MAX : int(n);
    };
    *column = number(name);
    *row = number(comma + 1);
    return true;
}

// A text "=name" stands for the variable of that name, made as a char variable when missing.
Symbol *resolve_reference(Symbol *value) {
    const char *text = char_or_text_of(value);
    // A text whose rest is no valid name is kept as ordinary text.
    if (!text || text[0] != '=' || !is_valid_symbol_name(text + 1)) return value;
    Symbol *named = find_variable(text + 1);
    // Making the missing variable gives bindVariables something to attach the field to, so a value
    // set later can reach the chart.
    if (named == nil_symbol()) named = set_variable(text + 1, TYPE_CHAR, 0, 0, "");
    return named && named != nil_symbol() ? named : value;
}

int attribute_int(Symbol *frame, const char *slot, int fallback) {
    Symbol *v = KelGetAttr(frame, slot);
    return has_int(v) ? value_int(v) : fallback;
}

} // namespace

CChartField *ChartOfField(const CPR_FIELD *field) {
    auto found = charts().find(field);
    return found == charts().end() ? nullptr : found->second;
}

CChartField::CChartField(CPR_FIELD *field) : field(field) {
    // A second chart made for the same field takes over the entry; the destructor allows for that.
    if (field) charts()[field] = this;
}

CChartField::~CChartField() {
    // The data goes first, while the field is still known, because detaching the variables needs
    // it.
    EraseData();
    if (field) {
        auto found = charts().find(field);
        // The entry is removed if it is still this chart's own; otherwise a newer chart of the
        // field would no longer be found.
        if (found != charts().end() && found->second == this) charts().erase(found);
    }
}

int CChartField::TypeFromName(const char *name) {
    if (!name) return -1;
    // The comparison is exact, so "Bar" is unknown and gives -1, which ReadKind turns into a bar
    // chart.
    for (int code = 0; code < int(std::size(kind_names)); ++code)
        if (std::strcmp(name, kind_names[code]) == 0) return code;
    return -1;
}

int CChartField::ReadKind(Symbol *chart_object) {
    const int code = TypeFromName(char_or_text_of(KelGetAttr(chart_object, "type")));
    return code < 0 ? CHART_BAR : code;
}

void CChartField::SetAttributes(Symbol *chart_object, LayoutBox *) {
    if (!chart_object || chart_object == nil_symbol() || !field) return;
    // EraseData later compares against this number to tell the chart object's own attachment from
    // those of the variables shown.
    field->boundNumber = chart_object->number;
    AttachFieldToObject(field, chart_object->number);
    // The kind must be known before readSwitches, which allows a shadow by kind, and before
    // Setup3D is chosen at the end.
    kind = ReadKind(chart_object);
    showLegend = showTitleX = showTitleY = fitted = 0;
    if (field->object) {
        // The subtype comes from the field's own object, not from the chart object.
        const char *subtype = char_or_text_of(KelGetAttr(field->object, "subtype"));
        if (subtype && std::strcmp(subtype, "fit") == 0) {
            fitted = 1;
            fitToView();
        }
    }
    struct {
        ChartCell *cell;
        const char *slot;
    } titles[] = {
        {&header, "HEADER"}, {&titleX, "TITLE_X"}, {&titleY, "TITLE_Y"}, {&titleZ, "TITLE_Z"}};
    for (auto &title : titles) {
        // Clearing first keeps a title from an earlier reading from staying when the new object
        // has none.
        title.cell->clear();
        Symbol *v = KelGetAttr(chart_object, title.slot);
        if (!is_no_value(v)) title.cell->set(v);
    }
    readSwitches(chart_object);
    readScale(chart_object);
    readUnit(chart_object);
    readView(chart_object);
    const char *block = char_or_text_of(KelGetAttr(chart_object, "process_block"));
    // The direction must be set before readBlock, since storeCell uses it to tell series from
    // categories.
    horizontalData = block && std::strcmp(block, "horizontal") == 0;
    readBlock(chart_object);
    // Binding follows readBlock because it walks the cells and counts filled there; the layout
    // comes after both.
    bindVariables();
    ComputeLayout();
    if (kind == CHART_3D) Setup3D();
}

void CChartField::fitToView() {
    CPR_WIN *window = field->window;
    if (window && window->view && field->box) {
        const QRect client = window->view->rect();
        // QRect's right() is the last pixel inside, hence the + 1: in a view 400 wide a box at x =
        // 10 gets 399 + 1 - 10 = 390.
        field->box->width = client.right() + 1 - field->box->x;
        field->box->height = client.bottom() + 1 - field->box->y;
        // The canvas object keeps its own copy of the size, which has to follow the box.
        if (GpkObject *object = field->canvasObject) {
            object->dev_w = field->box->width;
            object->dev_h = field->box->height;
        }
    }
}

void CChartField::readSwitches(Symbol *chart_object) {
    // The two helpers set the defaults: a switch read with yes stays off unless the slot is
    // YESSYM, one read with no stays on unless the slot is NOSYM.
    auto yes = [&](const char *slot) { return KelGetAttr(chart_object, slot) == YESSYM; };
    auto no = [&](const char *slot) { return KelGetAttr(chart_object, slot) == NOSYM; };
    showTitleY = yes("show_title_y");
    showTitleX = yes("show_title_x");
    showLegend = yes("show_legend");
    shadow = yes("shadow") && kind != CHART_HLCO && kind != CHART_3D;
    transparent = yes("transparent");
    showLabel = !no("show_label");
    showValues = !no("show_values");
    showName = !no("show_name");
    showScaleX = !no("show_scale_x");
    showScaleY = !no("show_scale_y");
    showScaleZ = !no("show_scale_z");
    autoScale = !no("auto_scale");
}

void CChartField::readScale(Symbol *chart_object) {
    // The step count bounds every loop over the ticks; more steps than pixels show nothing more.
    tickCount = std::min(attribute_int(chart_object, "scale_num", 0), CHART_TICK_LIMIT);
    auto number = [&](const char *slot) {
        Symbol *v = KelGetAttr(chart_object, slot);
        if (has_int(v)) return double(value_int(v));
        if (v && v != nil_symbol() && v->type == TYPE_FLOAT) return value_double(v);
        return 0.0;
    };
    scaleMax = number("scale_max");
    scaleMin = number("scale_min");
    // No steps or equal ends make no usable scale, so automatic scaling is forced even where the
    // slot says no. This overrides readSwitches and so has to run after it.
    if (tickCount == 0 || scaleMax - scaleMin == 0.0) autoScale = 1;
}

void CChartField::readUnit(Symbol *chart_object) {
    unit.clear();
    unitPosition = 0;
    Symbol *v = KelGetAttr(chart_object, "unit");
    if (is_no_value(v)) return;
    unit.set(v);
    // A unit shown by a number in "show_unit" keeps this 1, the same as "tail"; "head" gives 2 and
    // other texts 0.
    unitPosition = 1;
    // Texts (the logical symbols among them) and an absent slot choose; a number leaves 1.
    Symbol *where = KelGetAttr(chart_object, "show_unit");
    if (!IsChartText(where) && !is_no_value(where)) return;
    const char *text = where == MUSYM ? nullptr : value_text(where);
    if (text && std::strcmp(text, "tail") == 0)
        unitPosition = 1;
    else if (text && std::strcmp(text, "head") == 0)
        unitPosition = 2;
    else
        unitPosition = 0;
}

void CChartField::readView(Symbol *chart_object) {
    // The turn kept in the chart is added to the slot's angle, so reading the attributes again
    // does not lose it: 30 with a turn of 15 gives 45.
    angleV = attribute_int(chart_object, "angle_v", 30) + turnedV_;
    angleH = attribute_int(chart_object, "angle_h", 30) + turnedH_;
    distanceD = attribute_int(chart_object, "distance_d", 700);
    distanceS = attribute_int(chart_object, "distance_s", 400);
}

void CChartField::readBlock(Symbol *chart_object) {
    seriesCount = categoryCount = 0;
    const char *names[4] = {"col_start", "col_end", "row_start", "row_end"};
    const int defaults[4] = {0, 64, 0, 64};
    int bounds[4];
    bool missing = false;
    for (int i = 0; i < 4; ++i) {
        Symbol *v = KelGetAttr(chart_object, names[i]);
        // An absent bound and one of the wrong type differ: the first discards the whole given
        // block below, the second just takes its default.
        missing = missing || is_no_value(v);
        bounds[i] = has_int(v) ? value_int(v) : defaults[i];
    }
    ChartPair start{bounds[0], bounds[2]}, end{bounds[1], bounds[3]};
    // With a bound absent, or start and end the same cell, the block runs from 1,1 to 63,63. Row
    // and column 1 then hold the headers and data starts at 2,2.
    if (missing || (start.column == end.column && start.row == end.row)) {
        start = {1, 1};
        end = {63, 63};
    }
    if (has_slots(chart_object)) ReadDataBlock(chart_object->slots, start, end);
}

void CChartField::ReadDataBlock(SlotPacket *node, ChartPair start, ChartPair end) {
    if (!node || node == nil_slot_packet()) return;
    // The slots form a tree whose nodes each head a chain; left part, chain and right part are
    // visited in turn, so the whole tree is covered.
    ReadDataBlock(node->left, start, end);
    // Names that begin with a digit are taken as cells, which leaves out slots such as "type" or
    // "unit".
    for (SlotPacket *p = node; p && p != nil_slot_packet(); p = p->next)
        if (p->name && p->value && std::isdigit(static_cast<unsigned char>(p->name[0])))
            storeCell(p->name, resolve_reference(p->value), p->certification, start, end);
    ReadDataBlock(node->right, start, end);
}

void CChartField::storeCell(const char *name, Symbol *value, Symbol *certification, ChartPair start,
                            ChartPair end) {
    int column = 0, row = 0;
    if (!parse_cell_name(name, &column, &row)) return;
    if (column < start.column || column > end.column || row < start.row || row > end.row) return;
    const long c = long(column) - start.column, r = long(row) - start.row;
    // The corner where header row and header column meet belongs to neither and is skipped.
    if (c == 0 && r == 0) return;
    auto color_of = [&](int series, bool header_cell) {
        if (series < 0 || series >= CHART_CELLS) return;
        const char *text = char_or_text_of(certification);
        if (!text || (certification->flags & FLAG_LOGICAL)) return;
        // A header cell's colour replaces what is there, while a data cell's colour fills in where
        // none is set. Colour 0 counts as not set, so a later data cell can replace it.
        if (header_cell || seriesColors[series] == 0) seriesColors[series] = ColorFromText(text);
    };
    auto label = [&](ChartCell *labels, long index) {
        if (index < 0 || index >= CHART_CELLS) return;
        if (IsChartText(value) && !value_text(value)) return;
        labels[index].set(value);
    };
    const bool header_row = r == 0, header_column = c == 0;
    if (header_column || header_row) {
        // One is taken off for the corner: with the block at 1,1 and vertical data, "3,1" is c =
        // 2, r = 0 and names series 1, and "1,4" names category 2.
        const long index = (header_column ? r : c) - 1;
        // The header column names categories column-wise and series row-wise.
        const bool series_header = header_column == bool(horizontalData);
        if (series_header) {
            label(seriesLabels, index);
            if (index < CHART_CELLS) color_of(int(index), true);
        } else {
            label(categoryLabels, index);
        }
        return;
    }
    // With the block at 1,1, "3,4" is c = 2, r = 3: category 2 and series 1 for vertical data,
    // category 1 and series 2 for horizontal.
    const long category = (horizontalData ? c : r) - 1, series = (horizontalData ? r : c) - 1;
    // This test protects the values array, whose two indexes come from names the script chose.
    if (category >= CHART_CELLS || series >= CHART_CELLS) return;
    bool stored = true;
    // The check for readable numbers applies to vertical data and to symbols that are not plain
    // values; other cells are stored as they come.
    if (!horizontalData && value->kind != KIND_VALUE) {
        const char *text = char_or_text_of(value);
        if (value->type != TYPE_INT && value->type != TYPE_FLOAT) {
            if (!text) return;
            // A text that is no number is not stored, but its place still counts below, so the
            // chart keeps a gap there.
            stored = text_reads_as_int(text) || text_reads_as_float(text);
        }
    }
    if (stored) {
        values[category][series].set(value);
        color_of(int(series), false);
    }
    // The counts follow the highest place met, not the number of cells, so gaps in the block are
    // included.
    if (seriesCount < series + 1) seriesCount = int(series + 1);
    if (categoryCount < category + 1) categoryCount = int(category + 1);
}

void CChartField::bindVariable(Symbol *value) {
    if (!value || !is_variable(value)) return;
    // A variable's own demon stays; the update demon only goes where there is none.
    if (!(value->flags & FLAG_RHS_DEMON)) {
        // Without an update function of that name no demon is set, but the field is still attached
        // to the variable.
        Symbol *demon = find_variable(UPDATE_DEMON);
        if (demon != nil_symbol() && demon->kind == KIND_FUNCTION)
            attach_demon(value, UPDATE_DEMON, "rhs");
    }
    AttachFieldToObject(field, value->number);
}

void CChartField::bindVariables() {
    for (int r = 0; r < categoryCount; ++r)
        for (int s = 0; s < seriesCount; ++s)
            bindVariable(values[r][s].named());
    // The label arrays are walked in full because a header can name a series or category beyond
    // the counts, which grow from data cells.
    for (int i = 0; i < CHART_CELLS; ++i) {
        bindVariable(seriesLabels[i].named());
        bindVariable(categoryLabels[i].named());
    }
}

void CChartField::EraseData() {
    ClearRefreshQueue();
    if (!field) return;
    // The attachment to the field's own object is left alone; just a different chart object is
    // detached.
    if (field->boundNumber != field->objectNumber && field->boundNumber != 0)
        DetachField(field, field->boundNumber);
    auto release = [&](ChartCell &cell) {
        // The variable must be detached before the clear, which drops the cell's link to it. The
        // two object numbers are left out because they are not the cell's to detach.
        if (Symbol *named = cell.named())
            if (named->number != field->boundNumber && named->number != field->objectNumber)
                DetachField(field, named->number);
        cell.clear();
    };
    // These loops rely on the counts of the last reading. readBlock sets them to 0, so old data
    // has to be erased before new attributes are read, or its variables stay attached.
    for (int r = 0; r < categoryCount && r < CHART_CELLS; ++r)
        for (int s = 0; s < seriesCount && s < CHART_CELLS; ++s)
            release(values[r][s]);
    for (int i = 0; i < CHART_CELLS; ++i) {
        release(seriesLabels[i]);
        release(categoryLabels[i]);
    }
    if (kind == CHART_3D) context3D.reset();
}

int CChartField::NotifyValueChanged(Symbol *value) {
    if (!value || value == nil_symbol()) return 0;
    // The value is matched by identity against the data cells, not the labels. The first match is
    // enough, since the redraw mark is for the chart as a whole.
    for (int r = 0; r < categoryCount; ++r)
        for (int s = 0; s < seriesCount; ++s)
            if (values[r][s].named() == value) {
                // Without a window there is nothing to queue (a null window flushes).
                if (field->window) QueueWindowRefresh(field->window);
                // The mark is set even without a window, so the wish to redraw is not lost.
                field->chartRedrawWanted = 1;
                return 1;
            }
    return 0;
}
