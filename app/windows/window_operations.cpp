// What scripts and the window command language do to an open window: show and hide it, move
// it in the z-order, write values into it and read a text window's caret and selection.
#include "app/windows/cpr_win.h"

#include "app/canvas_view.h"

#include "app/windows/int_range.h"
#include "app/windows/window_commands.h"
#include "app/windows/window_list.h"
#include "app/windows/window_messages.h"
#include "engine/script_values.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/control_bars.h"
#include "platform/gui/controls.h"
#include "platform/gui/fonts.h"
#include "platform/gui/scroll_view.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>
#include <QWidget>

#include <cstring>

namespace {

// The dialog of dialog-kind windows, else the frame; a window made without a frame stands
// for itself by its view.
QWidget *target_of(const CPR_WIN &w) {
    if (w.kind == WINDOW_DIALOG) return w.dialog;
    return w.frame ? w.frame : w.view;
}

QPlainTextEdit *edit_view(const CPR_WIN &w) {
    return w.kind == WINDOW_TEXT ? qobject_cast<QPlainTextEdit *>(w.view) : nullptr;
}

// Longer runs without a blank are wrapped anywhere: the toolkit's word wrap looks for a word's
// end from every line it breaks, so one megabyte-long word took minutes to lay out.
constexpr int LONGEST_WRAPPED_WORD = 4096;

bool holds_longer_word(const QString &text, int longest) {
    int run = 0;
    for (QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > longest) return true;
    }
    return false;
}

void place_modal_dialog(CPR_WIN &w) {
    QWidget *dialog = w.dialog;
    if (w.centre) {
        QWidget *parent = w.parentWindow ? target_of(*w.parentWindow) : nullptr;
        QRect around = parent ? parent->frameGeometry()
                       : QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->geometry()
                           : QRect();
        QRect r = dialog->frameGeometry();
        r.moveCenter(around.center());
        dialog->move(r.topLeft());
        return;
    }
    QWidget *parent = w.parentWindow ? target_of(*w.parentWindow) : nullptr;
    if (!parent) {
        dialog->move(0, 0);
        return;
    }
    QPoint corner = parent->frameGeometry().topLeft();
    dialog->move(corner + QPoint(w.layoutBox->x, w.layoutBox->y));
}

// A docked bar takes the size as its depth in the frame's layout; a floating one sizes its
// floating frame.
void resize_docked_bar(ControlBar &bar, int width, int height) {
    auto *frame = qobject_cast<QMainWindow *>(bar.parentWidget());
    if (bar.isFloating() || !frame) {
        bar.resize(width, height);
    } else {
        Qt::DockWidgetArea side = frame->dockWidgetArea(&bar);
        bool across = side == Qt::LeftDockWidgetArea || side == Qt::RightDockWidgetArea;
        frame->resizeDocks({&bar}, {across ? width : height},
                           across ? Qt::Horizontal : Qt::Vertical);
    }
    bar.update();
}

} // namespace

int CPR_WIN::Show() {
    if (closed) return 0;
    QWidget *target = target_of(*this);
    // A minimised window comes back without asking the procedure again.
    if (target && target->isMinimized()) {
        target->showNormal();
        shown = 1;
        return 1;
    }
    if (shown && target && target->isVisible()) return 1;
    // The flag follows the window: a refusal leaves both as they were.
    if (!Notify(mapProc) || closed) return 0;
    target = target_of(*this);
    if (!target) return 0;
    // Marked before it shows, so that a bar that tells of its own showing does not ask again.
    shown = 1;
    target->show();
    if (kind == WINDOW_DIALOG && subtype == SUBTYPE_DIALOG && layoutBox->scale == SCALE_PIXEL)
        target->resize(held_to_extent(std::int64_t(layoutBox->width)),
                       held_window_height(layoutBox->width, layoutBox->height));
    if (kind == WINDOW_DIALOG && subtype == SUBTYPE_MODAL_DIALOG) place_modal_dialog(*this);
    invalidate_view(target);
    return 1;
}

int CPR_WIN::Hide() {
    if (closed) return 0;
    QWidget *target = target_of(*this);
    if (!target) return 0;
    if (!shown && !target->isVisible()) return 1;
    if (!Notify(unmapProc) || closed) return 0;
    if ((target = target_of(*this))) target->hide();
    if (!target || !target->isVisible()) shown = 0;
    return 1;
}

int CPR_WIN::Minimize() {
    if (closed) return 0;
    if (frame) frame->showMinimized();
    return 1;
}

int CPR_WIN::Restore() {
    if (closed) return 0;
    if (frame) frame->showNormal();
    return 1;
}

int CPR_WIN::Raise() {
    if (closed) return 0;
    if (QWidget *target = target_of(*this)) {
        target->raise();
        target->activateWindow();
        target->setFocus();
    }
    return 1;
}

int CPR_WIN::Lower() {
    if (closed) return 0;
    if (QWidget *target = target_of(*this)) target->lower();
    return 1;
}

int CPR_WIN::Activate(int code) {
    if (closed) return 0;
    if (code != 1 && code != 2) return 1;
    QWidget *target = kind == WINDOW_DIALOG ? dialog : frame;
    if (target) target->setFocus();
    return 1;
}

int CPR_WIN::Resize(int width, int height) {
    if (closed) return 0;
    height = held_window_height(width, height);
    width = held_to_extent(std::int64_t(width));
    auto *bar = subtype == SUBTYPE_DOCKED_PANEL ? dynamic_cast<ControlBar *>(dialog) : nullptr;
    if (bar) {
        resize_docked_bar(*bar, width, height);
        return 1;
    }
    if (QWidget *target = target_of(*this)) target->resize(width, height);
    return 1;
}

int CPR_WIN::RunCommand(const char *text) {
    if (closed) return 0;
    return KelCommandParser(this, text);
}

int CPR_WIN::CaretOffset() {
    QPlainTextEdit *edit = closed ? nullptr : edit_view(*this);
    if (!edit) return 0;
    QString plain = edit->toPlainText();
    return edit_offset_from_plain(plain, edit->textCursor().selectionEnd());
}

int CPR_WIN::GetCaretPosition() {
    return CaretOffset() & 0xFFFF;
}

int CPR_WIN::SetTextPosition(int position) {
    QPlainTextEdit *edit = closed ? nullptr : edit_view(*this);
    if (!edit) return 0;
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(plain_offset_from_edit(edit->toPlainText(), position));
    edit->setTextCursor(cursor);
    return 1;
}

char *CPR_WIN::Selected() {
    QPlainTextEdit *edit = closed ? nullptr : edit_view(*this);
    if (!edit) return nullptr;
    QString selected = edit->textCursor().selectedText();
    if (selected.isEmpty()) return nullptr;
    selected.replace(QChar(0x2029), QStringLiteral("\r\n"));
    return engine_text_copy(qstring_to_ansi(selected).c_str());
}

// Inserts at the position rather than replacing the whole text, which would lose what the
// window held before.
int CPR_WIN::InsertText(const char *text, int position, int) {
    QPlainTextEdit *edit = closed ? nullptr : edit_view(*this);
    if (!edit || !text) return 0;
    SetTextPosition(position);
    QString inserted = ansi_to_qstring(text);
    inserted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (holds_longer_word(inserted, LONGEST_WRAPPED_WORD))
        edit->setWordWrapMode(QTextOption::WrapAnywhere);
    edit->textCursor().insertText(inserted);
    return 1;
}

// A text window keeps the flag in its view's document; a canvas has its own.
int CPR_WIN::SetModified(bool modified) {
    if (QPlainTextEdit *edit = edit_view(*this)) {
        edit->document()->setModified(modified);
        return 1;
    }
    if (kind != WINDOW_CANVAS) return 0;
    canvasChanged = modified;
    return 1;
}

bool CPR_WIN::IsModified() const {
    if (QPlainTextEdit *edit = edit_view(*this)) return edit->document()->isModified();
    return kind == WINDOW_CANVAS && canvasChanged;
}

int CPR_WIN::EnableToolTips(int flag) {
    if (closed) return 0;
    toolTipsEnabled = flag;
    return 1;
}

int CPR_WIN::IsToolTipsEnabled() const {
    return toolTipsEnabled;
}

int CPR_WIN::ScrollTo(int x, int y) {
    if (closed) return 0;
    if (auto *canvas = dynamic_cast<CMeroCanvasView *>(activeView)) {
        canvas->ScrollToPoint(QPoint(ScaleX(x), ScaleY(y)));
        return 1;
    }
    auto *scrolled = qobject_cast<QAbstractScrollArea *>(activeView);
    if (!scrolled) return 1;
    scrolled->horizontalScrollBar()->setValue(ScaleX(x - marginX));
    scrolled->verticalScrollBar()->setValue(ScaleY(y - marginY));
    return 1;
}

int CPR_WIN::EraseField() {
    return closed ? 0 : 1;
}
int CPR_WIN::GetField() {
    return closed ? 0 : 1;
}
int CPR_WIN::Find() {
    return closed ? 0 : 1;
}
int CPR_WIN::Reverse() {
    return closed ? 0 : 1;
}

int CPR_WIN::SetProperty(int code, Symbol *value) {
    if (closed) return 0;
    std::int32_t n = value ? value_int(value) : 0;
    switch (code) {
    case 1:
        mode = n;
        break;
    case 2:
        clutterMask = value;
        break;
    case 3:
        clutterLevel = n;
        break;
    case 4:
        treeLevel = n;
        break;
    case 5:
        zoomX = n;
        break;
    case 6:
        zoomY = n;
        break;
    case 7:
        graphStepX = n;
        break;
    case 8:
        graphStepY = n;
        break;
    default:
        return 0;
    }
    return 1;
}
