#include "app/printing/mero_preview_view.h"

#include "app/canvas_view.h"
#include "app/merownd_app.h"
#include "app/printing/mero_print.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "app/windows/window_messages.h"

#include "engine/kelgen.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/printer_device.h"
#include "platform/gui/resource_packs.h"
#include "platform/gui/template_layout.h"

#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int PREVIEW_DPI = 96;
constexpr int PAGE_GAP = 8;

PrinterCaps scaled_caps(const PrinterCaps &c) {
    auto sx = [&](int v) { return int(std::int64_t(v) * PREVIEW_DPI / std::max(1, c.dpiX)); };
    auto sy = [&](int v) { return int(std::int64_t(v) * PREVIEW_DPI / std::max(1, c.dpiY)); };
    PrinterCaps s;
    s.dpiX = s.dpiY = PREVIEW_DPI;
    s.horzRes = std::max(1, sx(c.horzRes));
    s.vertRes = std::max(1, sy(c.vertRes));
    s.physicalWidth = sx(c.physicalWidth);
    s.physicalHeight = sy(c.physicalHeight);
    s.offsetX = sx(c.offsetX);
    s.offsetY = sy(c.offsetY);
    return s;
}

} // namespace

CPR_WIN *FindMainAppWindow() {
    for (WindowListNode *node = WindowListHead; node; node = node->next)
        if (!node->record->closed && node->record->frameRelation == FRAME_RELATION_MAIN_APP)
            return node->record;
    return nullptr;
}

CMeroPreviewView::CMeroPreviewView(CMeroCanvasView *view, CMeroPrint *job, QWidget *parent)
    : QWidget(parent), view_(view), job_(job) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    bar_ = new QWidget(this);
    bar_->setAutoFillBackground(true);
    // The bar's buttons stand where its layout in the interface pack puts them; the one/two-page
    // toggle there is never shown, so it cannot be reached.
    lay_out_from_template(bar_, load_pack_dialog_layout(LANGUAGE_MODULE, PREVIEW_BAR_DIALOG));
    layout->addWidget(bar_);
    layout->addStretch(1);
    pageBar_ = new QScrollBar(Qt::Vertical, this);
    pageBar_->setTracking(false);

    auto on = [this](int id, auto handler) {
        connect(Button(id), &QPushButton::clicked, this, handler);
    };
    on(PREVIEW_PRINT, [this] { OnPreviewPrint(); });
    on(PREVIEW_SETUP, [this] { OnPrintSetup(); });
    on(PREVIEW_NEXT, [this] { OnNextPage(); });
    on(PREVIEW_PREV, [this] { OnPrevPage(); });
    on(PREVIEW_ZOOM_IN, [this] { OnZoom(1); });
    on(PREVIEW_ZOOM_OUT, [this] { OnZoom(-1); });
    on(PREVIEW_CLOSE, [this] { OnPreviewClose(); });
    connect(pageBar_, &QScrollBar::actionTriggered, this, [this](int a) { OnVScroll(a); });
}

QPushButton *CMeroPreviewView::Button(int id) const {
    return template_control<QPushButton>(bar_, id);
}

bool CMeroPreviewView::SetPrintView(CMeroCanvasView *view) {
    if (!view && !view_) return false;
    if (!prepared_) {
        view_ = view;
        info_.dialog.flags |= PD_PRINTSETUP;
        info_.preview = true;
        prepared_ = true;
    }
    if (!view_->OnPreparePrinting(info_)) return false;
    const int min = info_.dialog.min_page, max = info_.dialog.max_page;
    if (max < 32768 && max - min <= 32767) {
        pageBar_->blockSignals(true);
        pageBar_->setRange(min, max);
        pageBar_->blockSignals(false);
        pageBar_->show();
    } else {
        pageBar_->hide();
    }
    SetCurrentPage(info_.currentPage, true);
    return true;
}

void CMeroPreviewView::SetCurrentPage(int page, bool) {
    info_.currentPage = std::clamp(page, info_.dialog.min_page,
                                   std::max(info_.dialog.min_page, info_.dialog.max_page));
    pageBar_->blockSignals(true);
    if (zoom_ == 0) pageBar_->setValue(info_.currentPage);
    pageBar_->blockSignals(false);
    Button(PREVIEW_NEXT)->setEnabled(info_.currentPage < info_.dialog.max_page);
    Button(PREVIEW_PREV)->setEnabled(info_.currentPage > info_.dialog.min_page);
    bar_->update();
    update();
}

void CMeroPreviewView::ChangePage(int page) {
    if (page < 1 || !job_) return;
    job_->m_printInfo->currentPage = page;
    job_->m_curPage = page;
    update();
}

int CMeroPreviewView::SendToMainWindow(const QString &text) {
    CPR_WIN *main = FindMainAppWindow();
    if (!main || !main->messageProc || !*main->messageProc) return -1;
    Symbol *message = make_char(text.toLatin1().constData());
    const int answer =
        SendWindowMessage(main, 0, 0, main->messageProc, MESSAGE_NOTIFY, message, main);
    free_value(message);
    return answer;
}

void CMeroPreviewView::OnNextPage() {
    if (!job_) return;
    if (!m_nextSeen) {
        m_unknownPageCount = info_.dialog.max_page == UNKNOWN_PAGE_COUNT ? 1 : 0;
        m_nextSeen = 1;
    }
    const int answer = SendToMainWindow("next");
    if (answer < 0) return;
    // The script said there is no further page.
    if (answer == 0 && m_unknownPageCount) info_.dialog.max_page = info_.currentPage;
    SetCurrentPage(info_.currentPage, true);
    job_->m_curPage = info_.currentPage;
}

void CMeroPreviewView::OnPrevPage() {
    if (!job_) return;
    if (SendToMainWindow("prev") < 0) return;
    SetCurrentPage(info_.currentPage, true);
    job_->m_curPage = info_.currentPage;
}

void CMeroPreviewView::OnPreviewPrint() {
    if (!job_) return;
    if (SendToMainWindow("print") < 0) return;
    OnPreviewClose();
}

void CMeroPreviewView::OnPreviewClose() {
    if (SendToMainWindow("close") >= 0 && m_unknownPageCount) info_.dialog.max_page = 0;
    hide();
    if (view_) view_->OnEndPrintPreview(this);
}

void CMeroPreviewView::OnPrintSetup() {
    if (!job_) return;
    CMerowndApp *app = CMerowndApp::instance();
    if (app) app->printer_changed = 0;
    info_.dialog.printer = &job_->Printer();
    info_.dialog.owner = handle_of(window());
    if (!choose_printer(info_.dialog)) return;
    SetPrintView(view_);
    if (CPR_WIN *main = FindMainAppWindow(); main && main->frame) {
        const QSize size = main->frame->size();
        main->frame->resize(size - QSize(1, 1));
        main->frame->resize(size);
    }
    if (app) app->printer_changed = 1;
}

void CMeroPreviewView::OnZoom(int step) {
    zoom_ = std::clamp(zoom_ + step, 0, 2);
    Button(PREVIEW_ZOOM_IN)->setEnabled(zoom_ < 2);
    Button(PREVIEW_ZOOM_OUT)->setEnabled(zoom_ > 0);
    update();
}

void CMeroPreviewView::OnVScroll(int action) {
    if (!job_) return;
    if (action == QAbstractSlider::SliderMove || action == QAbstractSlider::SliderNoAction) return;
    SetCurrentPage(pageBar_->sliderPosition(), true);
    SendToMainWindow(QString("goto %1").arg(info_.currentPage));
    job_->m_curPage = info_.currentPage;
}

QImage CMeroPreviewView::RenderPage() {
    if (!view_ || !job_) return QImage();
    const PrinterCaps printer = ReadPrinterCaps(job_->Document().context());
    const PrinterCaps preview = scaled_caps(printer);
    std::unique_ptr<DrawContext> dc = create_memory_context();
    std::shared_ptr<Bitmap> sheet =
        dc ? create_compatible_bitmap(*dc, preview.horzRes, preview.vertRes) : nullptr;
    if (!dc || !sheet || !dc->selectBitmap(sheet)) return QImage();
    dc->patBlt(0, 0, preview.horzRes, preview.vertRes, WHITENESS);
    job_->SetCaps(preview);
    CPR_WIN *window = view_->Record();
    job_->PrepareDC(window, *dc, info_, job_->m_scale, job_->m_sizeToFit);
    const QPoint a = dc->dpToLp(QPoint(job_->m_margins[0], job_->m_margins[1]));
    const QPoint b = dc->dpToLp(
        QPoint(preview.horzRes - job_->m_margins[2], preview.vertRes - job_->m_margins[3]));
    info_.drawRect = EdgeRect{a.x(), a.y(), b.x(), b.y()};
    view_->OnPrint(*dc, info_);
    job_->SetCaps(printer);
    dc->flush();
    return dc->surface()->copy();
}

QRect CMeroPreviewView::PageArea() const {
    const int top = bar_->geometry().bottom() + 1 + PAGE_GAP;
    const int right = pageBar_->isVisible() ? width() - pageBar_->sizeHint().width() : width();
    return QRect(PAGE_GAP, top, std::max(1, right - 2 * PAGE_GAP),
                 std::max(1, height() - top - PAGE_GAP));
}

void CMeroPreviewView::paintEvent(QPaintEvent *) {
    const QRect area = PageArea();
    const int bar_width = pageBar_->sizeHint().width();
    pageBar_->setGeometry(width() - bar_width, area.top(), bar_width, area.height());
    const QImage page = RenderPage();
    if (page.isNull()) return;
    // The whole page at zoom 0, then one and a half and twice as large.
    const double fit =
        std::min(double(area.width()) / page.width(), double(area.height()) / page.height());
    const double scale = fit * (zoom_ == 0 ? 1.0 : zoom_ == 1 ? 1.5 : 2.0);
    const QSize shown = (QSizeF(page.size()) * scale).toSize();
    QRect target(QPoint(area.left() + std::max(0, (area.width() - shown.width()) / 2), area.top()),
                 shown);
    QPainter painter(this);
    painter.fillRect(rect().adjusted(0, bar_->geometry().bottom() + 1, 0, 0), Qt::darkGray);
    painter.setClipRect(area);
    painter.fillRect(target.translated(3, 3), Qt::black);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, page);
    painter.setPen(Qt::black);
    painter.drawRect(target.adjusted(0, 0, -1, -1));
}
