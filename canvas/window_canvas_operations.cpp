// The window operations that rest on the canvas: writing values into a window (objects onto
// its canvas), reading a window back and erasing it.
#include "app/windows/cpr_win.h"

#include "app/windows/font_cache.h"
#include "app/windows/image_object.h"
#include "app/windows/window_commands.h"
#include "app/windows/window_messages.h"
#include "canvas/drawing_list.h"
#include "canvas/frame_graph.h"
#include "canvas/gpk_objects.h"
#include "canvas/object_imaging_hooks.h"
#include "engine/script_values.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/draw_types.h"
#include "platform/gui/fonts.h"

#include <QPlainTextEdit>
#include <QWidget>

#include <cstring>

namespace {

bool is_char_or_text(Symbol *v) {
    int type = value_type(v);
    return type == TYPE_CHAR || type == TYPE_TEXT;
}

// NOSYM itself and any logical value whose text is "no" both count; a logical value without text
// does not.
bool is_logical_no(Symbol *v) {
    if (v == NOSYM) return true;
    const char *text = (v->flags & FLAG_LOGICAL) ? value_text(v) : nullptr;
    return text && std::strcmp(text, "no") == 0;
}

void free_engine_text(char *&text) {
    engine_free(text);
    text = nullptr;
}

} // namespace

// Offers the value to the window's message procedure first. An answer of no writes nothing and
// gives 0, any other logical answer writes the original value, and a non-logical answer is written
// in its place.
int CPR_WIN::WriteTo(Symbol *value) {
    if (closed) return 0;
    Symbol *procedure = messageProc ? find_variable(messageProc) : nil_symbol();
    if (procedure == nil_symbol() || procedure->kind != KIND_FUNCTION) return WriteValue(value);
    Symbol *answer = CallWithEventArgs(this, procedure, 0, 0, value, nullptr);
    if (!answer || answer == nil_symbol()) return WriteValue(value); // could not be loaded
    int result = 0;
    if (is_logical_no(answer))
        result = 0;
    else if (answer->flags & FLAG_LOGICAL)
        result = WriteValue(value);
    else
        result = WriteValue(answer);
    free_value(answer);
    return result;
}

// Text without slots is tried as a command first. What remains goes into a text window as text, or
// onto a canvas, dialog or panel as objects made from the slots.
int CPR_WIN::WriteValue(Symbol *value) {
    if (closed || !value) return 0;
    bool object = count_slots(value, "*") > 0;
    const char *text = is_char_or_text(value) ? value_text(value) : nullptr;
    if (!object && text && KelCommandParser(this, text)) return 1;
    // The command just run may have closed this window.
    if (closed) return 0;
    // While panelWriting is set, even a text window falls through to the object code below.
    if (kind == WINDOW_TEXT && !panelWriting) {
        // The prefix is 5 characters long, so the font description starts at text + 5. The write
        // counts as done even when no font is found.
        if (text && std::strncmp(text, "font ", 5) == 0) {
            const Font *font = GetCachedFont(this, text + 5, 0);
            if (font && view) view->setFont(font->qfont);
            return 1;
        }
        Symbol *as_text = value_to_text_value(value);
        const char *written = as_text ? value_text(as_text) : nullptr;
        int result = 0;
        if (written) {
            // A list window inserts at position 1, other text windows at the caret.
            int position = subtype == SUBTYPE_LIST ? 1 : CaretOffset();
            result = InsertText(KelOUT(written), position, int(std::strlen(written)));
        }
        // Released only after InsertText has used the text taken from it.
        if (as_text) free_value(as_text);
        return result;
    }
    if (kind != WINDOW_CANVAS && kind != WINDOW_DIALOG && !panelWriting) return 1;
    if (!object) return 0;
    if (!gpkList) InitGpkList(this);
    // A network window draws the value as a graph at the pen position instead of loading its
    // slots.
    if (subtype == SUBTYPE_NETWORK) {
        DrawFrameGraph(this, nullptr, value, gpkList->pen_x, gpkList->pen_y, 0);
        return 1;
    }
    if (value_type(value) == TYPE_CHAR && value_text(value)) {
        // Only the pointer is stored, not a copy.
        gpkList->canvas_definition = value;
        gpkList->shown_frame = value;
    }
    LoadCanvasFromSlots(this, value);
    return 1;
}

int CPR_WIN::Erase() {
    if (closed) return 0;
    if (kind == WINDOW_CANVAS) {
        QWidget *page = mode == MODE_INPUT ? inputView : activeView;
        if (!page) return 1;
        // Hidden until the canvas and page settings are reset, so no half-cleared page shows.
        page->hide();
        ClearCanvas(this);
        layoutBox->background = 0xFFFFFF;
        layoutBox->foreground = 0;
        layoutBox->backgroundBrush = solid_brush(0xFFFFFF);
        free_engine_text(pageBackgroundName);
        delete pageBackgroundImage;
        pageBackgroundImage = nullptr;
        ObjectImagingHooks &hooks = ImagingHooks();
        // Both textures go through the release hook, and the pointers are nulled so that nothing
        // paints or releases them again.
        for (CTextureObject **texture : {&pageGradient, &pageTile}) {
            if (*texture) hooks.releaseTexture(*texture);
            *texture = nullptr;
        }
        page->show();
        return 1;
    }
    if (auto *edit = qobject_cast<QPlainTextEdit *>(view)) edit->clear();
    return 1;
}

Symbol *CPR_WIN::ReadFrom() {
    if (closed) return MUSYM;
    if (kind == WINDOW_TEXT) {
        auto *edit = qobject_cast<QPlainTextEdit *>(view);
        if (!edit) return MUSYM;
        QString text = edit->toPlainText();
        // The editor separates lines with a single newline; scripts get CR LF, so "a\nb" grows
        // from 3 characters to 4.
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        return make_text(qstring_to_ansi(text).c_str());
    }
    if (kind == WINDOW_CANVAS && gpkList) {
        // The integer 0 is just a carrier for the slots the objects are written into.
        Symbol *slots = make_int(0);
        WriteCanvasToSlots(this, gpkList->first, slots, 1);
        return slots;
    }
    return MUSYM;
}
