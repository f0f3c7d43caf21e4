// Cell tips: a cell whose text was shortened when it was drawn shows its first line whole in
// a tip while the pointer rests on it. Moving onto another cell shows no tool for one move,
// so that the tip is asked for again.
#include "calc/view/table_view.h"

#include "app/windows/cpr_win.h"
#include "engine/kelgen.h"
#include "platform/gui/ansi_text.h"
#include "records/cpr_field.h"

#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

#include <cstring>

namespace {
constexpr std::size_t TIP_MAX_CHARS = 127;
constexpr const char *TIP_ELLIPSIS = "...";

bool same_rect(const EdgeRect &a, const EdgeRect &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A text too long for the tip keeps its start and ends in an ellipsis, within the limit.
std::string compact_to_limit(const std::string &text) {
    if (text.size() <= TIP_MAX_CHARS) return text;
    return text.substr(0, TIP_MAX_CHARS - std::strlen(TIP_ELLIPSIS)) + TIP_ELLIPSIS;
}

void erase_all(std::string *text, const char *word) {
    const std::size_t n = std::strlen(word);
    for (std::size_t at = text->find(word); at != std::string::npos; at = text->find(word, at))
        text->erase(at, n);
}
} // namespace

void CTableView::UpdateTipCell() {
    const QPoint at = mapFromGlobal(QCursor::pos());
    CellPosition cell;
    HitTest(at.x(), at.y(), &cell);
    if (cell.column < 0 || cell.row < 0) {
        currentHover = {};
        return;
    }
    GetCellRect(cell, &currentHover);
    if (previousHover.bottom - previousHover.top > 0 && !same_rect(previousHover, currentHover))
        currentHover = {};
    previousHover = currentHover;
}

int CTableView::OnToolHitTest(QPoint, EdgeRect *tool) const {
    if (currentHover.bottom - currentHover.top < 1) return -1;
    *tool = currentHover;
    return 1;
}

bool CTableView::OnToolTipNeedText(QPoint point) {
    CPR_FIELD *field = document_->field;
    if (!field || !field->window || !field->window->IsToolTipsEnabled()) return false;
    if (point.x() < client.left || point.x() >= client.right || point.y() < client.top ||
        point.y() >= client.bottom)
        return false;
    CellPosition at;
    HitTest(point.x(), point.y(), &at);
    if (at.column < 0 || at.row < 0) return false;
    const CTableCell *cell = document_->GetCell(at.column, at.row);
    if (!cell || !cell->displayText || cell->displayText->empty() || !cell->shortened) return false;
    tipText = CompactTipText(cell->displayText->c_str());
    return true;
}

std::string CTableView::CompactTipText(const char *text) {
    std::string line = text ? text : "";
    const std::size_t end = line.find_first_of("\r\n");
    const bool cut = end != std::string::npos;
    if (cut) line.resize(end);
    std::string shown = compact_to_limit(line);
    if (shown == line && cut) shown += TIP_ELLIPSIS;
    erase_all(&shown, "lot#");
    erase_all(&shown, "not#");
    return shown;
}

bool CTableView::event(QEvent *event) {
    // Tab moves within the sheet, never the focus to the next widget.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    if (event->type() != QEvent::ToolTip) return ScrollView::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    EdgeRect tool;
    if (OnToolHitTest(help->pos(), &tool) < 0 || !OnToolTipNeedText(help->pos())) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    const QRect area(QPoint(tool.left, tool.top), QPoint(tool.right - 1, tool.bottom - 1));
    QToolTip::showText(help->globalPos(), ansi_to_qstring(KelOUT(tipText.c_str())), this, area);
    return true;
}
