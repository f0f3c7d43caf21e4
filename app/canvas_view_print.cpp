// The canvas view's side of printing: it starts the print preview for the print built-in,
// makes the print job that knows fonts, scale, page range and renderers, and draws each
// previewed page through that job.
#include "app/canvas_view.h"

#include "app/merownd_app.h"
#include "app/printing/mero_preview_view.h"
#include "app/printing/mero_print.h"
#include "app/printing/print_texts.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_messages.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/message_box.h"

#include <QMainWindow>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

// The application's main window from before the preview; set only while a preview runs.
QPointer<QWidget> preview_saved_main;
// Shared by the whole program, so a preview started from one view blocks PrintPreview in the
// others until OnEndPrintPreview clears it.
bool preview_running = false;
// Becomes null by itself when the preview widget is destroyed, so ReleasePrintJob can test it at
// any time.
QPointer<CMeroPreviewView> running_preview;

void set_app_main_window(QWidget *window) {
    if (CMerowndApp *app = CMerowndApp::instance()) app->main_window = window;
}

QWidget *app_main_window() {
    CMerowndApp *app = CMerowndApp::instance();
    return app ? app->main_window : nullptr;
}

void show_print_message(std::uint32_t id) {
    MessageBox(0, PrintText(id).toUtf8().constData(), "", MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

void CMeroCanvasView::ReleasePrintJob() {
    // A preview drawn by this view ends with it.
    if (running_preview && running_preview->view_ == this) OnEndPrintPreview(running_preview);
    // OnEndPrintPreview may have deleted the job already. It leaves null behind, so this second
    // delete does nothing.
    delete std::exchange(m_printJob, nullptr);
    engine_free(std::exchange(m_previewText, nullptr));
}

bool CMeroCanvasView::PreviewRunning() {
    return preview_running;
}

// Starts a preview of the window, or does nothing while one runs. Style, kind and a private copy
// of the text are stored first, because OnPreparePrinting and OnPrint read the kind and text
// later, for each page drawn.
void CMeroCanvasView::PrintPreview(const char *text, Symbol *style, int kind) {
    if (preview_running || !m_window) return;
    m_previewStyle = style;
    m_previewKind = kind;
    engine_free(m_previewText);
    m_previewText = text ? engine_text_copy(text) : nullptr;
    delete m_printJob;
    m_printJob = new CMeroPrint(m_window, style);

    CPR_WIN *main = FindMainAppWindow();
    if (!main || !main->frame) {
        // The job is dropped before any shared state has changed, so a failure here doesn't block
        // the next attempt.
        delete std::exchange(m_printJob, nullptr);
        return;
    }
    preview_running = true;
    // The old main window must be saved before it is replaced; OnEndPrintPreview puts it back.
    preview_saved_main = app_main_window();
    set_app_main_window(main->frame);
    if (CMerowndApp *app = CMerowndApp::instance()) app->print_preview_frame = main->frame;
    auto *preview = new CMeroPreviewView(this, m_printJob, main->frame);
    running_preview = preview;
    // False comes back when the preview's parent is not a main window. Ending the preview here
    // undoes the swap above and clears preview_running.
    if (!DoPrintPreview(PREVIEW_BAR_DIALOG, preview)) {
        show_print_message(COMMAND_FAILED_STRING);
        OnEndPrintPreview(preview);
    }
}

bool CMeroCanvasView::DoPrintPreview(std::uint32_t, CMeroPreviewView *preview) {
    auto *frame = qobject_cast<QMainWindow *>(preview->parentWidget());
    if (!frame) return false;
    // takeCentralWidget hands the widget over instead of deleting it; setCentralWidget alone would
    // have Qt delete the old one, leaving nothing to restore.
    preview->savedCentral_ = frame->takeCentralWidget();
    if (preview->savedCentral_) preview->savedCentral_->hide();
    frame->setCentralWidget(preview);
    preview->show();
    if (!preview->SetPrintView(this)) {
        // The answer is still true, so PrintPreview shows no failure message and leaves the
        // closing to OnPreviewClose.
        preview->OnPreviewClose();
        return true;
    }
    preview->update();
    return true;
}

// Carries the job's page range into the print info. A last page of 0 means the count is unknown,
// and the first page is held to the maximum: first 5 with last 3 gives a minimum of 3.
bool CMeroCanvasView::OnPreparePrinting(PrintInfo &info) {
    if (!m_printJob) return false;
    m_printJob->m_kind = m_previewKind;
    // A preview prints on the default printer without asking.
    const bool prepared = info.preview || m_printJob->OnPreparePrinting(info);
    info.dialog.max_page = m_printJob->m_lastPage ? m_printJob->m_lastPage : UNKNOWN_PAGE_COUNT;
    info.dialog.min_page = std::min(m_printJob->m_firstPage, info.dialog.max_page);
    info.currentPage = m_printJob->m_curPage ? m_printJob->m_curPage : m_printJob->m_firstPage;
    // OnPrint takes the job's page number over the one it is handed, so the two must start out
    // equal.
    m_printJob->m_printInfo->currentPage = info.currentPage;
    info.continuePrinting = true;
    return prepared;
}

void CMeroCanvasView::OnPrint(DrawContext &dc, PrintInfo &info) {
    CPR_WIN *w = m_window;
    if (!w || !m_printJob) return;
    SetWaitCursor(1);
    // With both page sizes negative the view's size limits the drawing area; otherwise each
    // positive size does so on its own. The area only shrinks: a width of 600 cuts 0..800 to
    // 0..600 but leaves 0..500 alone.
    if (w->pageWidth < 0 && w->pageHeight < 0 && w->view) {
        info.drawRect.right = std::min(info.drawRect.right, info.drawRect.left + w->view->width());
        info.drawRect.bottom =
            std::min(info.drawRect.bottom, info.drawRect.top + w->view->height());
    } else {
        if (w->pageWidth > 0 && w->pageWidth < info.drawRect.right - info.drawRect.left)
            info.drawRect.right = info.drawRect.left + w->pageWidth;
        if (w->pageHeight > 0 && w->pageHeight < info.drawRect.bottom - info.drawRect.top)
            info.drawRect.bottom = info.drawRect.top + w->pageHeight;
    }
    if (m_printJob->m_printInfo->currentPage != info.currentPage)
        info.currentPage = m_printJob->m_printInfo->currentPage;
    // The window's view is swapped for the drawing and restored at the end. An early return added
    // in between would leave the wrong view and the wait cursor in place.
    QWidget *saved_view = w->view;
    w->view = w->activeView ? w->activeView : this;
    w->printPreview = info.preview ? 1 : 0;

    std::int32_t page[4];
    w->GetPageRect(page, false);
    dc.selectClipRegion(nullptr);
    if (!m_printJob->m_autoCenter) {
        const PrinterCaps &caps = m_printJob->Caps();
        // Subtracting the mapped origin removes the mapping's offset, leaving the paper size in
        // logical units.
        const QPoint paper = dc.dpToLp(QPoint(caps.horzRes, caps.vertRes)) - dc.dpToLp(QPoint());
        dc.intersectClipRect(
            EdgeRect{0, 0, std::min(paper.x(), page[2] + 1), std::min(paper.y(), page[3] + 1)});
    } else {
        dc.intersectClipRect(EdgeRect{page[0], page[1], page[2] + 2, page[3] + 2});
    }
    switch (m_previewKind) {
    case PRINT_CANVAS:
        m_printJob->PrintCanvasPage(w, dc, info);
        break;
    case PRINT_TABLE:
    case PRINT_INDEX:
        m_printJob->PrintTablePage(w, dc, info, m_previewKind);
        break;
    case PRINT_TEXT:
        // The job gets a fresh copy for every page, while m_previewText stays with the view for
        // the next one.
        engine_free(m_printJob->m_text);
        m_printJob->m_text = m_previewText ? engine_text_copy(m_previewText) : nullptr;
        m_printJob->PrintTextPage(w, dc, info);
        break;
    default:
        break;
    }
    // The clip is lifted first, so the page number may lie outside the page rectangle.
    dc.selectClipRegion(nullptr);
    if (m_printJob->m_pageNumbers == 1) m_printJob->DrawPageNumber(info, dc);
    // The job's last page, once it is nonzero, replaces the maximum set in OnPreparePrinting.
    if (info.preview && m_printJob->m_lastPage) info.dialog.max_page = m_printJob->m_lastPage;
    w->view = saved_view;
    SetWaitCursor(0);
}

void CMeroCanvasView::OnEndPrintPreview(CMeroPreviewView *preview) {
    if (auto *frame = qobject_cast<QMainWindow *>(preview->parentWidget())) {
        // The preview is taken out before the old widget returns, since setCentralWidget would
        // otherwise delete it; its deletion is left to deleteLater below.
        if (frame->centralWidget() == preview) frame->takeCentralWidget();
        if (preview->savedCentral_) {
            frame->setCentralWidget(preview->savedCentral_);
            preview->savedCentral_->show();
        }
        // Resizing to an unchanged size does nothing, so the frame goes one pixel smaller and back
        // to be laid out again.
        const QSize size = frame->size();
        frame->resize(size - QSize(1, 1));
        frame->resize(size);
    }
    preview->hide();
    // The preview lives on until the event loop deletes it, so its links to the view and the job
    // are cut before the job is deleted.
    preview->view_ = nullptr;
    preview->job_ = nullptr;
    preview->setEnabled(false);
    preview->deleteLater();
    running_preview = nullptr;
    delete std::exchange(m_printJob, nullptr);
    set_app_main_window(preview_saved_main);
    preview_saved_main = nullptr;
    if (CMerowndApp *app = CMerowndApp::instance()) app->print_preview_frame = nullptr;
    preview_running = false;
}
