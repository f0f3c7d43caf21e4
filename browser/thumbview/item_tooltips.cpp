// The thumbnail view's tooltips and the page animation of multi-page thumbnails, which runs
// while the mouse rests on the item and ends when it leaves or a button is pressed; the view's
// events also keep Tab from the focus chain for the view's own key handling.
#include "browser/thumbview/browser_app_view.h"

#include "browser/document/browser_settings.h"
#include "browser/items/dib_image.h"
#include "browser/items/vt_image.h"
#include "browser/thumbview/drop_keys.h"
#include "browser/thumbview/tooltip_text.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

std::string CBrowserAppView::OnToolTipNeedText(QPoint point) {
    if (QApplication::focusWidget() != this || !clientRect().contains(point)) return {};
    const int index = m_grid.HitTest(point, true, scrollPosition(), *this);
    if (index < 0) return {};
    CVTImage *item = GetItem(index);
    if (!item) return {};
    const CBrowserApp &app = theBrowserApp();
    std::string text;
    if (app.m_displayToolTips) {
        std::string details;
        item->GetToolTipDetails(details);
        text = ItemToolTipText(item->GetPath(), m_nToolTipView, m_nNameView, m_nNameCase,
                               m_strDropKey.empty() ? std::string() : DropKeyText(m_strDropKey),
                               details);
    }
    auto *pages = dynamic_cast<CDIBImage *>(item);
    if (pages && m_nPageItem != index && app.m_numberThumbnailPages > 1 &&
        pages->GetPageCount() > 1) {
        StopPageAnimation();
        m_nPageItem = index;
        m_pageTimer.start();
    }
    return text;
}

void CBrowserAppView::OnPageTimer() {
    if (m_nPageItem == -1) return;
    auto *pages = dynamic_cast<CDIBImage *>(GetItem(m_nPageItem));
    if (!pages || pages->GetPageCount() < 1) return StopPageAnimation();
    m_nPageFrame = (m_nPageFrame + 1) % pages->GetPageCount();
    pages->SelectPage(m_nPageFrame);
    m_pageTimer.start();
    InvalidateItem(m_nPageItem);
}

void CBrowserAppView::StopPageAnimation() {
    m_pageTimer.stop();
    if (m_nPageItem != -1) {
        if (auto *pages = dynamic_cast<CDIBImage *>(GetItem(m_nPageItem))) pages->SelectPage(0);
        InvalidateItem(m_nPageItem);
    }
    m_nPageItem = -1;
    m_nPageFrame = 0;
}

bool CBrowserAppView::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        const std::string text = OnToolTipNeedText(help->pos());
        if (text.empty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            const int index = m_grid.HitTest(help->pos(), true, scrollPosition(), *this);
            QToolTip::showText(help->globalPos(), QString::fromStdString(text), this,
                               m_grid.GetCellRect(index).translated(-scrollPosition()));
        }
        return true;
    }
    case QEvent::MouseMove:
        // Over another item (or none) the animation ends.
        if (m_nPageItem != -1 &&
            m_grid.HitTest(static_cast<QMouseEvent *>(event)->position().toPoint(), true,
                           scrollPosition(), *this) != m_nPageItem)
            StopPageAnimation();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        StopPageAnimation();
        break;
    case QEvent::KeyPress: {
        // Tab is the view's key (to the address box), not a move along the focus chain.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier &&
            ProcessKeyDown(key->key(), key->modifiers()))
            return true;
        break;
    }
    default:
        break;
    }
    return ScrollView::event(event);
}
