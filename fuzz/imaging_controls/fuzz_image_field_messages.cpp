// The first byte picks the control (bit 0: image field or image button), the subtype (bits
// 1-2: "fit", "view", "fix", "scale"), the button style (bits 3-4) and the border (bit 5);
// the second byte the field's transition. The rest are messages separated by zero bytes: a
// first byte '#' sends the remainder as an int, 'T' moves the transition clock on by the
// remainder's number of milliseconds and lets the timer run, 'P' paints the control, 'D'
// drops the remainder's lines as files; anything else goes as a char value. A name that starts
// with "pic" finds a small picture. Nothing may crash, read freed memory or loop.
#include "fuzz/gui_fuzzing.h"

#include "effects/zarn_effects.h"
#include "image/effect_calls.h"
#include "image/image_seams.h"
#include "imaging/controls/field_drops.h"
#include "imaging/controls/image_button.h"
#include "imaging/controls/image_field.h"
#include "imaging/controls/transition_player.h"
#include "imaging/controls/transitions.h"
#include "imaging/imaging_calls.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include "app/windows/cpr_win.h"
#include "engine/script_values.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window.h"
#include "platform/gui/window_handles.h"

#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Bytes beyond this length are dropped until the next zero byte; the message is cut, not split
// into two.
constexpr std::size_t kLongestMessage = 4096;
const char *const kTransitions[] = {"dissolve",    "scroll right", "scroll left", "scroll down",
                                    "scroll up",   "wipe right",   "wipe left",   "wipe down",
                                    "wipe up",     "iris",         "zoom",        "mosaic",
                                    "iris circle", "none"};
const char *const kStyles[] = {"flat", "raised", "flat_xp", "light_xp"};

// The transitions read this instead of real time, so a run depends on its 'T' messages and not on
// the machine's speed. Being unsigned, it wraps round.
std::uint32_t fuzz_clock_now = 0;

std::string &picture_path() {
    static std::string path;
    return path;
}

// An empty result means not found; a null name gives that too. Names never reach the disk search,
// as the one file that can be found is the picture start_once wrote.
std::string fuzz_picture_file(const char *name) {
    return name && std::strncmp(name, "pic", 3) == 0 ? picture_path() : std::string();
}

// The bind function receives a resolver from ordinal to function, which yields null for an ordinal
// the table lacks.
template <class Table>
void bind_table(const OrdinalExport *exports, std::uint32_t count, Table bind) {
    bind([&](std::uint32_t ordinal) -> void * {
        for (std::uint32_t i = 0; i < count; ++i)
            if (exports[i].ordinal == ordinal) return exports[i].function;
        return nullptr;
    });
}

void start_once() {
    static bool started = false;
    if (started) return;
    started = true;
    // The count is shared by both tables, so the first has to be bound before the second call
    // overwrites it.
    std::uint32_t count = 0;
    const OrdinalExport *img = zarnImg_ordinal_table(&count);
    bind_table(img, count, BindImagingCalls);
    const OrdinalExport *fx = zarnEffects_ordinal_table(&count);
    bind_table(fx, count, BindEffectCalls);
    // This first call of picture_path constructs its static string before the exit handler is
    // registered. Exit work runs in reverse order, so the handler can still read the path when it
    // removes the file.
    picture_path() =
        QDir::tempPath().toStdString() + "/fuzz_image_field_" + std::to_string(::getpid()) + ".bmp";
    QImage picture(37, 23, QImage::Format_RGB32);
    // qRgb keeps the low eight bits of each part: at x 33, y 22 the blue value 55 * 5 = 275
    // becomes 19.
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            picture.setPixel(x, y, qRgb(x * 7, y * 11, (x ^ y) * 5));
    picture.save(QString::fromStdString(picture_path()), "BMP");
    std::atexit([] { std::remove(picture_path().c_str()); });
    ImageSeams().findImageFile = fuzz_picture_file;
    SetTransitionClock([] { return fuzz_clock_now; });
    RegisterImageFieldControls();
    RegisterImageButtonControl();
}

void drop_files(QWidget *control, const std::string &lines) {
    QList<QUrl> urls;
    std::size_t from = 0;
    // The comparison with <= lets an empty last line count: "a\n" gives two entries, "a" and an
    // empty one. At most eight are taken.
    while (from <= lines.size() && urls.size() < 8) {
        const std::size_t end = std::min(lines.find('\n', from), lines.size());
        urls.push_back(
            QUrl::fromLocalFile(QString::fromLatin1(lines.substr(from, end - from).c_str())));
        from = end + 1;
    }
    QMimeData data;
    data.setUrls(urls);
    // The receiver of the message may already have freed the block, so it is freed here only while
    // still valid.
    if (MemHandle block = DropBlockOf(&data, QPoint(1, 1))) {
        SendMessage(handle_of(control), WM_DROPFILES, WParam(block), 0);
        if (mem_is_valid(block)) mem_free(block);
    }
}

// The control is read from the field for each message, and a field without one ignores the
// message.
void send_one(CPR_FIELD &field, const std::string &message) {
    QWidget *control = field.control;
    if (!control) return;
    if (!message.empty() && message[0] == 'T') {
        // "T250" advances the clock by 250 ms and "T100250" does the same through the remainder.
        // Without digits the timer runs with the time unchanged.
        fuzz_clock_now += std::uint32_t(std::strtoul(message.c_str() + 1, nullptr, 10) % 100000);
        SendMessage(handle_of(control), WM_TIMER, TRANSITION_TIMER_ID, 0);
        return;
    }
    if (!message.empty() && message[0] == 'P') {
        // Unlike update(), repaint() paints before it returns, so the painting falls between this
        // message and the next.
        control->repaint();
        return;
    }
    if (!message.empty() && message[0] == 'D') {
        drop_files(control, message.substr(1));
        return;
    }
    // A lone '#' is too short for a number and goes as text, as does an empty message.
    Symbol *value = message.size() > 1 && message[0] == '#'
                        ? make_int(std::int32_t(std::strtol(message.c_str() + 1, nullptr, 10)))
                        : make_char(message.c_str());
    field.HandleCommand(value);
    free_value(value);
    field.GetValue();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_image_field_messages");
    start_once();
    if (size < 2) return 0;
    // Locals are destroyed in reverse order: field, window, then form. The field and the window
    // hold plain pointers to what was declared before them, so this order matters.
    QWidget form;
    form.resize(300, 200);
    attach_window(&form, "fuzz_image_form");
    auto window = std::make_unique<CPR_WIN>();
    window->kind = WINDOW_DIALOG;
    window->view = &form;
    CPR_FIELD field;
    field.window = window.get();
    // A first byte of 0x2B gives a button (bit 0), subtype 2 (bits 1-2 are 1), the style "raised"
    // (bits 3-4 are 1) and border 32 (bit 5).
    const bool button = data[0] & 1;
    field.type = button ? FIELD_BOX : FIELD_IMAGE;
    field.subtype = 1 + ((data[0] >> 1) & 3);
    field.borderStyle = (data[0] & 0x20) ? 32 : 1;
    field.object = set_variable("fuzz_image_object", TYPE_CHAR, 0, 0, "fuzz_image_object");
    // The object is reused by later inputs, so slots left from an earlier one are cleared before
    // the new ones are set.
    clear_slots(field.object);
    def_slot(field.object, "effect",
             make_constant(TYPE_CHAR, 0, 0, kTransitions[data[1] % std::size(kTransitions)]),
             YESSYM, MUSYM);
    def_slot(field.object, "style", make_constant(TYPE_CHAR, 0, 0, kStyles[(data[0] >> 3) & 3]),
             YESSYM, MUSYM);
    def_slot(field.object, "drop", YESSYM, YESSYM, MUSYM);
    field.box = std::make_unique<LayoutBox>(window.get());
    // The second byte sets the size as well as the transition: 200 gives "scroll up" (200 % 14 =
    // 4), width 128 and height 28.
    field.box->width = 120 + data[1] % 64;
    field.box->height = 20 + data[1] % 48;
    field.CreateControlOfType(&form, 5, 5, field.box->width, 0);
    std::string message;
    // The extra step at i == size sends the last message, which needs no closing zero byte; that
    // test comes first so data[size] is not read. A two-byte input sends one empty message.
    for (std::size_t i = 2; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            send_one(field, message);
            message.clear();
        } else if (message.size() < kLongestMessage) {
            message += char(data[i]);
        }
    }
    // The control is destroyed while the form, the window and the object's slots still exist.
    field.DestroyControl();
    clear_slots(field.object);
    return 0;
}
