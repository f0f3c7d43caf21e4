// Text pages: the print text read line by line (CR LF and CR CR LF end a line), each line
// wrapped at blanks to the width of the drawing rectangle, and as many lines on a page as fit;
// the line that does not fit begins the next page.
#include "app/printing/mero_print.h"

#include "app/windows/cpr_win.h"

#include "engine/kelgen.h"
#include "engine/symbol_types.h"

#include "platform/gui/ansi_text.h"
#include "platform/gui/control_bars.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "platform/gui/fonts.h"

#include <QFontMetrics>

namespace {

constexpr std::uint32_t TEXT_PAGE_FLAGS = DT_WORDBREAK | DT_EXTERNALLEADING | DT_NOPREFIX;

QString print_line_text(const std::string &line) {
    return ansi_to_qstring(KelOUT(line.c_str()));
}

bool same_rect(const EdgeRect &a, const EdgeRect &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

std::string CMeroPrint::ReadTextLine(const char *&cursor) const {
    std::string line;
    while (*cursor && *cursor != '\r')
        line += *cursor++;
    if (*cursor == '\r') {
        const bool double_return = cursor[1] == '\r';
        // CR LF or CR CR LF; a text that ends early ends the skip there.
        for (int skip = double_return ? 3 : 2; skip > 0 && *cursor; --skip)
            ++cursor;
    }
    // An empty line prints as one blank.
    return line.empty() ? std::string(" ") : line;
}

const char *CMeroPrint::LayOutTextPage(DrawContext &dc, const char *cursor, bool draw) {
    int used = 0, top = 0, bottom = 0;
    while (*cursor) {
        const char *line_start = cursor;
        const std::string line = ReadTextLine(cursor);
        const QString text = print_line_text(line);
        const QSize extent = dc.textExtent(text);
        int wrapped = 1;
        if (m_lineWidth > 0)
            wrapped = extent.width() / m_lineWidth + (extent.width() % m_lineWidth ? 1 : 0);
        used += wrapped;
        // A line taller than a whole page still gets a page of its own.
        const bool first_on_page = used == wrapped;
        if (used >= m_linesPerPage && !first_on_page) return line_start;
        top = bottom;
        bottom += wrapped * (extent.height() + m_lineGap);
        if (draw) {
            // The font's sizes are logical, so the lines are laid out in logical units.
            const QRect box(0, 0, m_lineWidth, bottom - top);
            const TextLayout layout = layout_text(dc.font().font, text, box, TEXT_PAGE_FLAGS);
            const int old_align = dc.setTextAlign(TA_LEFT | TA_TOP);
            for (const TextLine &row : layout.lines) {
                const QPoint at = QPoint(0, top) + row.top_left;
                dc.textOut(at.x(), at.y(), row.text);
            }
            dc.setTextAlign(old_align);
        }
        if (used >= m_linesPerPage) return *cursor ? cursor : nullptr;
    }
    return nullptr;
}

void CMeroPrint::DrawTextLines(DrawContext &dc, const char *start) {
    LayOutTextPage(dc, start, true);
}

const char *CMeroPrint::FindTextPageStart(DrawContext &dc, int page) {
    if (page <= 0 || !m_text || !*m_text) return nullptr;
    const char *start = m_text;
    for (int p = 1; p < page && start; ++p)
        start = LayOutTextPage(dc, start, false);
    return start;
}

void CMeroPrint::CountTextPages(DrawContext &dc) {
    int pages = 0;
    for (const char *start = m_text && *m_text ? m_text : nullptr; start;
         start = LayOutTextPage(dc, start, false))
        ++pages;
    m_lastPage = pages;
}

void CMeroPrint::ShowTextPageCaption() {
    const QString caption = m_lastPage > 0
                                ? QString("Page %1 of %2").arg(m_captionPage).arg(m_lastPage)
                                : QString("Page %1").arg(m_captionPage);
    CPR_WIN *parent = m_window ? m_window->parentWindow : nullptr;
    if (auto *bar = parent ? dynamic_cast<PaneStatusBar *>(parent->statusBar) : nullptr) {
        if (bar->pane_count() > 0)
            bar->set_pane_text(0, caption);
        else
            bar->showMessage(caption);
    }
    m_caption = caption;
}

Symbol *CMeroPrint::PrintTextPage(CPR_WIN *, DrawContext &dc, PrintInfo &info) {
    if (!m_text) return NOSYM;
    SelectedFont previous = dc.font();
    if (m_font) {
        FooterFont = m_font;
        previous = dc.selectFont({m_font->qfont, m_font->escapement});
    }
    struct FontRestore {
        DrawContext &dc;
        SelectedFont font;
        ~FontRestore() { dc.selectFont(font); }
    } restore{dc, previous};

    if (m_linesPerPage == -1 || info.preview) {
        const char *cursor = m_text;
        const QSize extent = dc.textExtent(print_line_text(ReadTextLine(cursor)));
        m_lineGap = QFontMetrics(dc.font().font).leading();
        const int height = info.drawRect.bottom - info.drawRect.top;
        m_linesPerPage = std::max(1, height / std::max(1, extent.height() + m_lineGap));
        m_lineWidth = info.drawRect.right - info.drawRect.left;
    }
    if (!same_rect(info.drawRect, m_textRect)) {
        CountTextPages(dc);
        m_textRect = info.drawRect;
    }
    const char *start = info.currentPage == 1 ? m_text : FindTextPageStart(dc, info.currentPage);
    if (!start) return NOSYM;
    DrawTextLines(dc, start);
    if (info.preview) {
        m_captionPage = info.currentPage;
        ShowTextPageCaption();
    }
    return info.currentPage == m_lastPage ? NOSYM : YESSYM;
}
