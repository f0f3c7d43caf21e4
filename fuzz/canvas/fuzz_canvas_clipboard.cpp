// Arbitrary private blocks through the object clipboard's paste. The first byte chooses the
// block: the input as it is, or the block this process writes for a small canvas (two boxes,
// a group of two and a container owning one) patched by the input's (offset, byte) pairs, so
// that the records name live definitions. The block is pasted into the window it came from and
// into another, and pasted in a row from the clipboard. Nothing may crash, read freed memory
// or loop; the windows and their objects are freed after each input.
#include "app/mdi_frame.h"
#include "app/windows/cpr_win.h"
#include "canvas/definition_writers.h"
#include "canvas/drawing_style.h"
#include "canvas/editing/groups.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_clipboard.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_creators.h"
#include "fuzz/gui_fuzzing.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace {

GpkObject *fuzz_box(CPR_WIN *w, int x, int y) {
    NewBoxObject(w, 0, x, y, x + 30, y + 20, nullptr);
    GpkObject *o = w->gpkList->last;
    WriteBoxObjectSlots(o, w);
    return o;
}

void fill_canvas(CPR_WIN *w) {
    GpkObject *a = fuzz_box(w, 10, 10), *b = fuzz_box(w, 60, 10);
    GpkObject *c = fuzz_box(w, 10, 60), *d = fuzz_box(w, 60, 60);
    GpkObject *container = fuzz_box(w, 200, 200);
    container->type = G_FIELD;
    container->field_type = FIELD_CONTAINER;
    fuzz_box(w, 210, 210)->owner = container;
    AddToSelection(w, c, SELECT_EXTEND_SHIFT);
    AddToSelection(w, d, SELECT_EXTEND_SHIFT);
    GroupSelection(w);
    AddToSelection(w, a, SELECT_EXTEND_SHIFT);
    AddToSelection(w, b, SELECT_EXTEND_SHIFT);
    AddToSelection(w, container, SELECT_FORCED_EXTEND);
}

void open_canvas(CPR_WIN *w, QWidget *view) {
    w->kind = WINDOW_CANVAS;
    w->mode = MODE_DESIGN;
    InitGpkList(w);
    w->view = w->activeView = view;
    w->gridOn = 1;
    w->gridStepX = w->gridStepY = 10;
}

void close_canvas(CPR_WIN *w) {
    FreeGpkList(w);
    FreeCurrentStyle(w);
}

QByteArray block_of(const std::uint8_t *data, std::size_t size, const QByteArray &written) {
    if (size == 0 || !(data[0] & 1))
        return QByteArray(reinterpret_cast<const char *>(data), int(size));
    QByteArray block = written;
    for (std::size_t i = 1; i + 3 <= size && !block.isEmpty(); i += 3) {
        const int at = (data[i] | data[i + 1] << 8) % block.size();
        block[at] = char(data[i + 2]);
    }
    return block;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_canvas_clipboard");
    static bool installed = false;
    if (!installed) InstallCanvasEditing(), installed = true;
    QWidget view, other_view;
    auto window = std::make_unique<CPR_WIN>();
    auto other = std::make_unique<CPR_WIN>();
    open_canvas(window.get(), &view);
    open_canvas(other.get(), &other_view);
    fill_canvas(window.get());
    CopyObjectsToClipboard(window.get());
    const QByteArray block = block_of(data, size, OwnClipboardBlock());
    PasteObjectBlock(window.get(), block);
    PasteObjectBlock(other.get(), block);
    // The same block on the clipboard beside this process's token, pasted in a row.
    if (const QMimeData *held = QGuiApplication::clipboard()->mimeData()) {
        auto *data_copy = new QMimeData;
        data_copy->setData(QString::fromLatin1(PROCESS_TOKEN_MIME),
                           held->data(QString::fromLatin1(PROCESS_TOKEN_MIME)));
        data_copy->setData(QString::fromLatin1(PRIVATE_CLIPBOARD_MIME), block);
        QGuiApplication::clipboard()->setMimeData(data_copy);
        const int copies = size > 1 ? data[1] % 4 : 1;
        PasteObjectCopies(other.get(), copies, size > 2 ? data[2] % 40 : 5, size > 1 && data[1] & 4,
                          1);
    }
    QGuiApplication::clipboard()->clear();
    close_canvas(other.get());
    close_canvas(window.get());
    return 0;
}
