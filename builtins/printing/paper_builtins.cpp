/*
 * Answers script questions about the default printer's paper and judges print options. Each paper
 * query creates its own printer object, measures the current paper in printer pixels, converts the
 * figures and stores them as slots on a symbol. The paper list goes into a script variable and the
 * main window is then notified, while the other two queries return a fresh value carrying the
 * slots. The option calls only check their argument and keep nothing.
 */
#include "builtins/printing/paper_builtins.h"

#include "app/printing/mero_preview_view.h"
#include "app/printing/mero_print.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_messages.h"
#include "builtins/builtin_arguments.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"

#include "platform/gui/ansi_text.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/printer_device.h"

#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Paper sizes for scripts count in 1/101.6 inch (a quarter millimetre).
constexpr double PAPER_UNITS_PER_INCH = 101.6;

// The page, margins and printable area of the printer's current paper, in printer pixels.
struct PaperGeometry {
    // The margins are the strips between the edges of the physical page and the printable area.
    PrinterCaps caps;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Measures whatever paper the printer is set to at the moment of the call. The far margins are
// what remains of the page: a width of 4960 with 4760 printable and an offset of 100 leaves 100 on
// the right. The remainder is negative if offset and printable area together exceed the page.
PaperGeometry read_paper(QPrinter &printer) {
    DrawContext dc(printer);
    PaperGeometry paper;
    paper.caps = ReadPrinterCaps(dc);
    paper.left = paper.caps.offsetX;
    paper.top = paper.caps.offsetY;
    paper.right = paper.caps.physicalWidth - paper.caps.horzRes - paper.left;
    paper.bottom = paper.caps.physicalHeight - paper.caps.vertRes - paper.top;
    return paper;
}

// Rounds to the nearest unit: 600 pixels at 300 dpi are 2 inches, 203.2 units, stored as 203. A
// resolution of zero or less gives 0 instead of a division by zero.
int to_paper_units(int pixels, int dpi) {
    return dpi > 0 ? int(std::lround(pixels * PAPER_UNITS_PER_INCH / dpi)) : 0;
}

// A number as "%10.2f" writes it, read back.
double rounded_to_hundredths(double x) {
    // Turns 8.268 into 8.27. The format pads short numbers with leading blanks, which strtod
    // skips, and both calls use the same locale's decimal sign.
    char text[64];
    std::snprintf(text, sizeof text, "%10.2f", x);
    return std::strtod(text, nullptr);
}

// Puts commas between the numbers only, so 840 and 1188 become "840,1188"; an empty list gives an
// empty text.
std::string format_numbers(std::initializer_list<int> numbers) {
    std::string text;
    for (int n : numbers) {
        if (!text.empty()) text += ',';
        text += std::to_string(n);
    }
    return text;
}

Symbol *shared_char(const std::string &text) {
    return make_constant(TYPE_CHAR, 0, 0, text.c_str());
}

void clear_every_slot(Symbol *frame) {
    struct SlotValue {
        std::string name;
        Symbol *value;
    };
    // Names and values are copied out first, because deleting a slot changes the very packets
    // being walked. The name is a string of its own, so it outlives its packet.
    std::vector<SlotValue> values;
    for (SlotPacket *packet : matching_slot_packets(frame, "*"))
        values.push_back({packet->name, packet->value});
    for (const SlotValue &v : values)
        delete_slot_value(frame, v.name.c_str(), v.value);
}

// One slot of the variable per paper, in the order offered: the printable width and height,
// certified by the page's width and height, justified by the top, left, bottom and right
// margins. A paper with no printable area ends the list.
void store_paper_types(QPrinter &printer, const std::vector<QPageSize> &papers) {
    Symbol *pages = find_variable("MeroCardDefaultPages");
    // Without the variable nothing is stored, yet bi_get_paper_types still notifies the main
    // window and answers yes.
    if (!pages || pages == nil_symbol()) return;
    // Old slots go first, so papers of an earlier call don't linger among the new ones.
    clear_every_slot(pages);
    for (const QPageSize &size : papers) {
        // Must come before read_paper, which measures the size set here.
        printer.setPageSize(size);
        const PaperGeometry paper = read_paper(printer);
        const int dx = paper.caps.dpiX, dy = paper.caps.dpiY;
        const int width = to_paper_units(paper.caps.horzRes, dx);
        const int height = to_paper_units(paper.caps.vertRes, dy);
        // Both measures must be zero or less to end the list; a paper with just one of them at
        // zero is still stored. A resolution of zero also ends it, as to_paper_units then gives 0.
        if (width <= 0 && height <= 0) break;
        const std::string name = qstring_to_ansi(size.name());
        def_slot(pages, convert_input_text(name.c_str()),
                 shared_char(format_numbers({width, height})),
                 shared_char(format_numbers({to_paper_units(paper.caps.physicalWidth, dx),
                                             to_paper_units(paper.caps.physicalHeight, dy)})),
                 shared_char(format_numbers(
                     {to_paper_units(paper.top, dy), to_paper_units(paper.left, dx),
                      to_paper_units(paper.bottom, dy), to_paper_units(paper.right, dx)})));
    }
}

void tell_main_window_pages_changed() {
    CPR_WIN *main = FindMainAppWindow();
    // No main window, or one without a message procedure, is no error: there is nobody to tell.
    // The pointer is tested before its first character is read.
    if (!main || !main->messageProc || !*main->messageProc) return;
    // The message value is made here and freed here, once the send has returned.
    Symbol *message = make_char("update_pages");
    SendWindowMessage(main, 0, 0, main->messageProc, MESSAGE_NOTIFY, message, main);
    free_value(message);
}

// Stores the value with yes as its certainty and unknown as its justification.
void def_certain(Symbol *frame, const char *name, Symbol *value) {
    def_slot(frame, name, value, YESSYM, MUSYM);
}

Symbol *int_constant(int n) {
    return make_constant(TYPE_INT, n, 0, nullptr);
}

// Every float answer passes through here and so carries at most two decimals.
Symbol *float_constant(double x) {
    return make_constant(TYPE_FLOAT, 0, rounded_to_hundredths(x), nullptr);
}

// Answers "yes" for an int in the range, "no" for another int, unknown for anything else.
Symbol *int_in_range(Symbol *v, int low, int high) {
    // The type is tested before the number is read. Both ends belong to the range, so 0 to 3
    // accepts 0 and 3.
    if (value_type(v) != TYPE_INT) return MUSYM;
    return logical_answer(value_int(v) >= low && value_int(v) <= high);
}

} // namespace

Symbol *bi_get_paper_types() {
    std::unique_ptr<QPrinter> printer = create_default_printer();
    if (!printer) return NOSYM;
    const std::vector<QPageSize> papers = printer_papers(*printer);
    // With no printer or no papers the call stops here or earlier, and the variable keeps its
    // former slots.
    if (papers.empty()) return NOSYM;
    store_paper_types(*printer, papers);
    // Sent after the slots are stored, so a handler that reads the variable finds the new list.
    tell_main_window_pages_changed();
    return YESSYM;
}

Symbol *bi_get_paper_info() {
    // An empty char value that serves as carrier for the slots. Without a printer it is returned
    // bare, so a script has to look for the slots and not just for an answer.
    Symbol *answer = make_char("");
    std::unique_ptr<QPrinter> printer = create_default_printer();
    if (!printer) return answer;
    const PaperGeometry paper = read_paper(*printer);
    // Built without a printer, this context supplies the screen resolution the scales are divided
    // by: 600 dpi on a 96 dpi screen gives 6.25.
    const DrawContext screen;
    QString name = printer->printerName();
    // A printer without a name is reported by its output file name instead.
    if (name.isEmpty()) name = printer->outputFileName();
    def_certain(answer, "printer", shared_char(qstring_to_ansi(name)));
    def_certain(answer, "scale_x",
                float_constant(double(paper.caps.dpiX) / screen.deviceCaps(LOGPIXELSX)));
    def_certain(answer, "scale_y",
                float_constant(double(paper.caps.dpiY) / screen.deviceCaps(LOGPIXELSY)));
    def_certain(answer, "paper_width", int_constant(paper.caps.physicalWidth));
    def_certain(answer, "paper_height", int_constant(paper.caps.physicalHeight));
    // The margins are clamped at 0, as read_paper can yield negative ones.
    def_certain(answer, "left_marg", int_constant(std::max(0, paper.left)));
    def_certain(answer, "top_marg", int_constant(std::max(0, paper.top)));
    def_certain(answer, "right_marg", int_constant(std::max(0, paper.right)));
    def_certain(answer, "bottom_marg", int_constant(std::max(0, paper.bottom)));
    return answer;
}

Symbol *bi_get_paper_margins(Symbol *unit) {
    Symbol *answer = make_char("");
    std::unique_ptr<QPrinter> printer = create_default_printer();
    if (!printer) return answer;
    const PaperGeometry paper = read_paper(*printer);
    const char *unit_text = text_argument(unit);
    // Only the exact word "inch" selects inches; any other unit, or none, means centimetres.
    const double divisor = unit_text && std::string(unit_text) == "inch" ? 1.0 : 2.54;
    // Pixels per unit, kept apart for each axis as the two resolutions may differ. At 300 dpi a
    // centimetre is 118.11 pixels, so a width of 2480 is answered as 21.0, or as 8.27 in inches.
    const double per_x = paper.caps.dpiX / divisor, per_y = paper.caps.dpiY / divisor;
    auto across = [&](int pixels) { return float_constant(std::max(0, pixels) / per_x); };
    auto down = [&](int pixels) { return float_constant(std::max(0, pixels) / per_y); };
    def_certain(answer, "paper_width", across(paper.caps.physicalWidth));
    def_certain(answer, "paper_height", down(paper.caps.physicalHeight));
    def_certain(answer, "left_marg", across(paper.left));
    def_certain(answer, "top_marg", down(paper.top));
    def_certain(answer, "right_marg", across(paper.right));
    def_certain(answer, "bottom_marg", down(paper.bottom));
    return answer;
}

// Judges the count without storing it: 1 answers yes, 0 or a negative int no, and a value that
// isn't an int unknown.
Symbol *bi_w_pscript_copy(Symbol *copies) {
    if (value_type(copies) != TYPE_INT) return MUSYM;
    return logical_answer(value_int(copies) > 0);
}

Symbol *bi_w_pscript_style(Symbol *style) {
    return int_in_range(style, 0, 1);
}

Symbol *bi_w_pscript_papersize(Symbol *size) {
    return int_in_range(size, 0, 3);
}

Symbol *bi_w_pscript_color(Symbol *colour) {
    return int_in_range(colour, 0, 1);
}

// Ignores its four arguments and answers no whatever is passed.
Symbol *bi_w_pscript(Symbol *, Symbol *, Symbol *, Symbol *) {
    return NOSYM;
}

Symbol *bi_w_print_text(Symbol *, Symbol *, Symbol *) {
    return NOSYM;
}
