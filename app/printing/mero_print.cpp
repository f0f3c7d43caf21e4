// The print job's settings, page range, document, mapping, margins and page sequence. One
// document is spooled per job; a job that failed or was cancelled aborts its document, so
// nothing half printed reaches the output.
#include "app/printing/mero_print.h"

#include "app/merownd_app.h"
#include "app/printing/mero_printing_dialog.h"
#include "app/printing/print_texts.h"
#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"

#include "platform/gui/ansi_text.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/printer_device.h"

#include <QCoreApplication>
#include <QPrinter>

#include <algorithm>

int PrintAbortFlag = 0;
const Font *FooterFont = nullptr;

namespace {

constexpr std::uint32_t PD_RETURNDC = 0x00000100;
constexpr std::uint32_t PD_SELECTION = 0x00000001;
constexpr int ALL_PAGES_LAST = 65535;
constexpr double REFERENCE_SCREEN_DPI = 101.6;

int mul_div(int value, int numerator, int denominator) {
    const std::int64_t product = std::int64_t(value) * numerator;
    const std::int64_t half = denominator / 2;
    return int(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

bool is_yes(Symbol *v) {
    return v && is_logical_word(v, "yes");
}

} // namespace

PrinterCaps ReadPrinterCaps(const DrawContext &dc) {
    PrinterCaps caps;
    caps.dpiX = dc.deviceCaps(LOGPIXELSX);
    caps.dpiY = dc.deviceCaps(LOGPIXELSY);
    caps.horzRes = dc.deviceCaps(HORZRES);
    caps.vertRes = dc.deviceCaps(VERTRES);
    caps.physicalWidth = dc.deviceCaps(PHYSICALWIDTH);
    caps.physicalHeight = dc.deviceCaps(PHYSICALHEIGHT);
    caps.offsetX = dc.deviceCaps(PHYSICALOFFSETX);
    caps.offsetY = dc.deviceCaps(PHYSICALOFFSETY);
    return caps;
}

int PrintAbortProc() {
    // Toolkit input (the Cancel button) and the layer's posted messages alike.
    QCoreApplication::processEvents();
    if (!PrintAbortFlag) pump_pending_messages([] { return PrintAbortFlag != 0; });
    return PrintAbortFlag ? 0 : 1;
}

CMeroPrint::CMeroPrint(CPR_WIN *window, Symbol *style)
    : m_printer(create_printer()), m_document(std::make_unique<PrinterDocument>(*m_printer)),
      m_printInfo(std::make_unique<PrintInfo>()), m_window(window) {
    ReadSettings(style);
    m_caps = ReadPrinterCaps(m_document->context());
}

CMeroPrint::~CMeroPrint() {
    m_document.reset();
    delete m_statusDialog;
    engine_free(m_text);
}

void CMeroPrint::ReadSettings(Symbol *style) {
    auto attribute = [style](const char *name) -> Symbol * {
        return style ? KelGetAttr(style, name) : nullptr;
    };
    auto real = [&](const char *name, float &into) {
        Symbol *v = attribute(name);
        if (v && value_type(v) == TYPE_FLOAT) into = float(value_double(v));
    };
    auto integer = [&](const char *name, int &into) {
        Symbol *v = attribute(name);
        if (v && value_type(v) == TYPE_INT) into = value_int(v);
    };
    auto flag = [&](const char *name, int &into) { into = is_yes(attribute(name)) ? 1 : 0; };

    const char *spec = SystemLanguage == 17 || SystemLanguage == 18 ? "system#9#Normal#0#0#0"
                                                                    : "Courier New#9#Normal#0#0#0";
    Symbol *font = attribute("font");
    if (font && (value_type(font) == TYPE_CHAR || value_type(font) == TYPE_TEXT) &&
        char_or_text_of(font))
        spec = char_or_text_of(font);
    m_font = GetCachedFont(m_window, spec, 0);

    real("scale", m_scale);
    flag("size_to_fit", m_sizeToFit);
    flag("auto_center", m_autoCenter);
    flag("auto_tile", m_autoTile);
    flag("corners", m_corners);
    flag("print_status_dlg_modal", m_modalStatus);
    flag("page_numbers", m_pageNumbers);
    flag("inches", m_inches);
    real("right_marg", m_marginRight);
    real("left_marg", m_marginLeft);
    real("top_marg", m_marginTop);
    real("bottom_marg", m_marginBottom);
    integer("last_page", m_lastPage);
    integer("first_page", m_firstPage);
    integer("cur_page", m_curPage);
    Symbol *quality = attribute("quality");
    if (quality && value_type(quality) == TYPE_CHAR) {
        if (text_is(quality, "low")) m_quality = 1;
        if (text_is(quality, "medium")) m_quality = 5;
    }
}

bool CMeroPrint::OnPreparePrinting(PrintInfo &info) {
    info.dialog.printer = m_printer.get();
    if (m_frame) info.dialog.owner = handle_of(m_frame);
    return choose_printer(info.dialog);
}

Symbol *CMeroPrint::SetupPages() {
    PrintRequest &d = m_printInfo->dialog;
    const std::uint32_t saved_flags = d.flags;
    d.flags |= PD_RETURNDC;
    const bool single = m_lastPage == m_firstPage;
    d.min_page = 1;
    d.max_page = ALL_PAGES_LAST;
    if (!single) {
        d.min_page = m_firstPage;
        if (m_curPage) d.flags |= PD_PAGENUMS;
        if (m_lastPage) d.max_page = m_lastPage;
    } else {
        d.flags |= PD_NOPAGENUMS;
        m_curPage = 1;
    }
    if (!(m_firstPage <= m_curPage && m_curPage <= m_lastPage)) m_curPage = m_firstPage;
    d.from_page = m_curPage;
    d.to_page = d.max_page;
    const bool chosen = OnPreparePrinting(*m_printInfo);
    if (single) d.flags = saved_flags | (d.flags & (PD_PAGENUMS | PD_SELECTION));
    if (!chosen) return NOSYM;
    int first = 1, last = ALL_PAGES_LAST;
    if (d.flags & (PD_PAGENUMS | PD_SELECTION)) {
        first = d.from_page;
        last = d.to_page;
    }
    Symbol *answer = make_char("yes");
    def_slot(answer, "first_page", make_constant(TYPE_INT, first, 0, nullptr), YESSYM, MUSYM);
    def_slot(answer, "last_page", make_constant(TYPE_INT, last, 0, nullptr), YESSYM, MUSYM);
    m_pagesSetUp = 1;
    return answer;
}

Symbol *CMeroPrint::StartJob(CPR_WIN *window, Symbol *) {
    m_frame = window ? window->frame : nullptr;
    if (!m_frame && CMerowndApp::instance()) m_frame = CMerowndApp::instance()->main_window;
    if (m_modalStatus && m_frame) CPR_WIN::EnableOwnerChain(m_frame, 0);
    PrintAbortFlag = 0;
    delete m_statusDialog;
    m_statusDialog = new MeroPrintingDialog(m_frame);
    const char *name = m_kind == PRINT_TEXT ? m_text : window ? window->name : nullptr;
    m_docName = ansi_to_qstring(KelOUT(name ? name : ""));
    QString printer = m_printer->printerName();
    if (printer.isEmpty()) printer = m_printer->outputFileName();
    m_statusDialog->SetTexts(m_docName, printer);
    m_statusDialog->setWindowTitle(SystemLanguage == 17 ? "MERO Print Status"
                                                        : "Kolbrecht Print Status");
    m_statusDialog->show();
    m_statusDialog->update();
    if (m_document->startDoc(m_docName.left(31)) < 0) return FailStart();
    m_docStarted = 1;
    m_startTime = std::time(nullptr);
    m_failed = 0;
    return YESSYM;
}

Symbol *CMeroPrint::FailStart() {
    if (m_frame) CPR_WIN::EnableOwnerChain(m_frame, 1);
    if (m_statusDialog) m_statusDialog->hide();
    m_docStarted = 0;
    MessageBox(m_frame ? handle_of(m_frame) : 0, PrintText(START_FAILED_STRING).toUtf8().data(), "",
               MB_OK | MB_ICONEXCLAMATION);
    return NOSYM;
}

Symbol *CMeroPrint::PrintPage(CPR_WIN *window, int kind) {
    if (!window || !window->activeView) return NOSYM;
    QWidget *saved_view = window->view;
    window->view =
        window->mode == MODE_INPUT && window->inputView ? window->inputView : window->activeView;
    struct ViewRestore {
        CPR_WIN *w;
        QWidget *v;
        ~ViewRestore() { w->view = v; }
    } restore{window, saved_view};

    PrintInfo &info = *m_printInfo;
    DrawContext &dc = m_document->context();
    if (!info.preview) {
        if (!m_docStarted) {
            if (m_document->startDoc(m_docName.left(31)) < 0) return FailStart();
            m_docStarted = 1;
            m_startTime = std::time(nullptr);
        }
        if (m_document->startPage() < 0) {
            m_failed = 1;
            return NOSYM;
        }
        PreparePage(window, dc, info);
        if (!info.continuePrinting || !PrintAbortProc()) {
            m_abandoned = true;
            return KILLEXP_SYM;
        }
        UpdatePageNumber(info.currentPage);
        const QPoint a = dc.dpToLp(QPoint(m_margins[0], m_margins[1]));
        const QPoint b =
            dc.dpToLp(QPoint(m_caps.horzRes - m_margins[2], m_caps.vertRes - m_margins[3]));
        info.drawRect = EdgeRect{a.x(), a.y(), b.x(), b.y()};
    }
    window->printPreview = info.preview ? 1 : 0;
    std::int32_t page[4];
    window->GetPageRect(page, false);
    dc.selectClipRegion(nullptr);
    if (kind == PRINT_TEXT) {
        // Text pages fill the printable area whatever the window's page size: a clip to that
        // page would cut off lines the page counted as printed.
        dc.intersectClipRect(EdgeRect{0, 0, info.drawRect.right - info.drawRect.left,
                                      info.drawRect.bottom - info.drawRect.top});
    } else if (!m_autoCenter) {
        const int w = std::min(info.drawRect.right - info.drawRect.left, page[2] + 1);
        const int h = std::min(info.drawRect.bottom - info.drawRect.top, page[3] + 1);
        dc.intersectClipRect(EdgeRect{0, 0, w, h});
    } else {
        dc.intersectClipRect(EdgeRect{0, 0, page[2] + 2, page[3] + 2});
    }

    Symbol *result = NOSYM;
    switch (kind) {
    case PRINT_CANVAS:
        result = PrintCanvasPage(window, dc, info);
        break;
    case PRINT_TABLE:
    case PRINT_INDEX:
        result = PrintTablePage(window, dc, info, kind);
        break;
    case PRINT_TEXT:
        result = PrintTextPage(window, dc, info);
        break;
    default:
        break;
    }

    if (!info.preview) {
        dc.selectClipRegion(nullptr);
        if (m_pageNumbers) DrawPageNumber(info, dc);
        if (m_document->endPage() < 0) {
            m_failed = 1;
            return NOSYM;
        }
    }
    m_lastPageTime = std::time(nullptr);
    return result;
}

void CMeroPrint::EndJob(CPR_WIN *) {
    if (!m_failed && !m_abandoned && !PrintAbortFlag && m_docStarted)
        m_document->endDoc();
    else
        m_document->abortDoc();
    m_docStarted = 0;
    if (m_frame) CPR_WIN::EnableOwnerChain(m_frame, 1);
    if (m_statusDialog) m_statusDialog->hide();
}

void CMeroPrint::UpdatePageNumber(int page) {
    if (!m_statusDialog) return;
    QString line = PrintText(PAGE_NUMBER_STRING);
    line.replace("%u", QString::number(unsigned(page)));
    m_statusDialog->SetPageLine(line.left(79));
}

void CMeroPrint::ComputeMargins(DrawContext &) {
    const int divisor = m_inches ? 1000 : 2540;
    const PrinterCaps &c = m_caps;
    int left = 0, top = 0, right = 0, bottom = 0;
    if (c.physicalWidth >= 1 && c.physicalHeight >= 1) {
        left = c.offsetX;
        top = c.offsetY;
        right = c.physicalWidth - c.horzRes - c.offsetX;
        bottom = c.physicalHeight - c.vertRes - c.offsetY;
    }
    auto pixels = [divisor](float margin, int dpi, int unprintable) {
        return mul_div(int(margin * 1000), dpi, divisor) - unprintable;
    };
    m_margins[0] = pixels(m_marginLeft, c.dpiX, left);
    m_margins[1] = pixels(m_marginTop, c.dpiY, top);
    m_margins[2] = pixels(m_marginRight, c.dpiX, right);
    m_margins[3] = pixels(m_marginBottom, c.dpiY, bottom);
}

void CMeroPrint::PrepareDC(CPR_WIN *window, DrawContext &dc, PrintInfo &info, float scale,
                           int sizeToFit) {
    if (!info.preview) m_caps = ReadPrinterCaps(dc);
    dc.setMapMode(MM_ANISOTROPIC);
    dc.setWindowOrg(QPoint(0, 0));
    ComputeMargins(dc);
    std::int32_t page[4] = {};
    if (window) window->GetPageRect(page, false);
    if (!sizeToFit) {
        auto ratio = [scale](int dpi) {
            const double d = dpi;
            return std::max(d, REFERENCE_SCREEN_DPI) / std::min(d, REFERENCE_SCREEN_DPI) * scale;
        };
        dc.setWindowExt(QSize(1000, 1000));
        dc.setViewportExt(QSize(int(ratio(m_caps.dpiX) * 1000), int(ratio(m_caps.dpiY) * 1000)));
    } else {
        dc.setWindowExt(QSize(page[2] + 1, page[3] + 1));
        dc.setViewportExt(QSize(m_caps.horzRes - m_margins[0] - m_margins[2],
                                m_caps.vertRes - m_margins[1] - m_margins[3]));
    }
    if (!m_autoCenter) {
        dc.setViewportOrg(QPoint(m_margins[0], m_margins[1]));
        return;
    }
    dc.setViewportOrg(QPoint(0, 0));
    const QPoint paper = dc.dpToLp(
        QPoint(m_caps.physicalWidth - m_caps.offsetX, m_caps.physicalHeight - m_caps.offsetY));
    const int page_w = page[2] + 1, page_h = page[3] + 1;
    if (page_w < paper.x() || page_h < paper.y()) {
        const QPoint spare = dc.lpToDp(QPoint(paper.x() - page_w, paper.y() - page_h));
        dc.setViewportOrg(QPoint(spare.x() / 2, spare.y() / 2));
    }
}

void CMeroPrint::PreparePage(CPR_WIN *window, DrawContext &dc, PrintInfo &info) {
    if (!info.preview) info.dialog.max_page = info.currentPage + 1;
    if (!info.preview) PrepareDC(window, dc, info, m_scale, m_sizeToFit);
}

void CMeroPrint::DrawPageNumber(PrintInfo &info, DrawContext &dc) {
    dc.selectClipRegion(nullptr);
    dc.setTextColor(0x000000);
    dc.setBkMode(TRANSPARENT);
    const QString text = QString::number(info.currentPage);
    const Font *font = std::exchange(FooterFont, nullptr);
    const SelectedFont previous =
        font ? dc.selectFont({font->qfont, font->escapement}) : dc.selectFont(dc.font());
    const QSize extent = dc.textExtent(text);
    const QPoint origin = dc.lpToDp(QPoint(0, 0));
    const QPoint far = dc.lpToDp(QPoint(extent.width() + 16, extent.height() + 4));
    const int box_w = far.x() - origin.x(), box_h = far.y() - origin.y();
    const int left = m_caps.physicalWidth / 2 - box_w / 2;
    const QPoint top_left = dc.dpToLp(QPoint(left, m_caps.vertRes - box_h));
    const QPoint bottom_right = dc.dpToLp(QPoint(left + box_w, m_caps.vertRes));
    const int old_align = dc.setTextAlign(TA_CENTER | TA_TOP);
    dc.textOut((top_left.x() + bottom_right.x()) / 2,
               top_left.y() + (bottom_right.y() - top_left.y() - extent.height()) / 2, text);
    dc.setTextAlign(old_align);
    dc.selectFont(previous);
    info.drawRect.bottom -= bottom_right.y() - top_left.y();
}
