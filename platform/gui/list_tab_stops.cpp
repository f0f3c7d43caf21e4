#include "platform/gui/list_tab_stops.h"

#include "platform/gui/fonts.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int DEFAULT_STOP_UNITS = 32;

class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(QObject *parent, std::vector<int> stops)
        : QStyledItemDelegate(parent), stops_(std::move(stops)) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.contains(QLatin1Char('\t'))) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The face without its text: the base delegate would fill the text in again.
        QStyleOptionViewItem face = option;
        initStyleOption(&face, index);
        face.text.clear();
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &face, painter, view);
        const int average = text_metrics(option.font).tmAveCharWidth;
        const QStringList columns = text.split(QLatin1Char('\t'));
        int x = option.rect.left() + 2;
        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.state & QStyle::State_Selected
                            ? option.palette.color(QPalette::HighlightedText)
                            : option.palette.color(QPalette::Text));
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (c > 0) x = option.rect.left() + 2 + next_stop(x - option.rect.left() - 2, average);
            QRect cell(x, option.rect.top(), option.rect.right() - x, option.rect.height());
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, columns[c]);
            x += option.fontMetrics.horizontalAdvance(columns[c]);
        }
        painter->restore();
    }

private:
    // The first stop right of the pixel offset, in pixels.
    int next_stop(int offset, int average) const {
        for (int units : stops_) {
            const int pixels = units * average / 4;
            if (pixels > offset) return pixels;
        }
        const int every = (stops_.size() == 1 ? stops_[0] : DEFAULT_STOP_UNITS) * average / 4;
        if (every <= 0) return offset + 1;
        return (offset / every + 1) * every;
    }

    std::vector<int> stops_;
};
} // namespace

void set_list_tab_stops(QListWidget *list, const std::vector<int> &stops) {
    QAbstractItemDelegate *old = list->itemDelegate();
    list->setItemDelegate(new TabStopDelegate(list, stops));
    if (old && old->parent() == list) old->deleteLater();
    list->viewport()->update();
}
