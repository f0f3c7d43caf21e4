#include "browser/favorites/favorite_tree_items.h"

#include "browser/favorites/favorite_files.h"
#include "browser/tree/system_icons.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

// The shortcut arrow in the lower left corner, drawn over the icon.
QPixmap with_shortcut_arrow(QPixmap picture) {
    if (picture.isNull()) return picture;
    QPainter painter(&picture);
    const int side = picture.width() / 2;
    const QRect box(0, picture.height() - side, side, side);
    painter.fillRect(box, Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.drawLine(box.left() + 2, box.bottom() - 1, box.right() - 1, box.top() + 2);
    painter.drawLine(box.right() - 1, box.top() + 2, box.right() - side / 2, box.top() + 2);
    painter.drawLine(box.right() - 1, box.top() + 2, box.right() - 1, box.top() + side / 2);
    return picture;
}

void apply_icon(QTreeWidgetItem *item) {
    const bool overlay = item->data(0, FAVORITE_OVERLAY_ROLE).toInt() == SHORTCUT_OVERLAY;
    auto picture = [&](int role) {
        QPixmap pixmap = GetSystemIcon(item->data(0, role).toInt());
        return overlay ? with_shortcut_arrow(pixmap) : pixmap;
    };
    QIcon icon(picture(FAVORITE_IMAGE_ROLE));
    icon.addPixmap(picture(FAVORITE_SELECTED_IMAGE_ROLE), QIcon::Selected);
    item->setIcon(0, icon);
}

QTreeWidgetItem *make_item(const QString &text, int image, int selectedImage, int overlay,
                           int data) {
    auto *item = new QTreeWidgetItem(QStringList(text));
    item->setData(0, FAVORITE_DATA_ROLE, data);
    item->setData(0, FAVORITE_IMAGE_ROLE, image);
    item->setData(0, FAVORITE_SELECTED_IMAGE_ROLE, selectedImage);
    item->setData(0, FAVORITE_OVERLAY_ROLE, overlay);
    apply_icon(item);
    return item;
}

void insert_at(QTreeWidget *tree, QTreeWidgetItem *parent, int index, QTreeWidgetItem *item) {
    if (parent)
        parent->insertChild(index, item);
    else
        tree->insertTopLevelItem(index, item);
}

} // namespace

QTreeWidgetItem *InsertFavoriteItem(QTreeWidget *tree, QTreeWidgetItem *parent,
                                    QTreeWidgetItem *after, const QString &text, int image,
                                    int selectedImage, int overlay, int data) {
    QTreeWidgetItem *item = make_item(text, image, selectedImage, overlay, data);
    const int index = !after   ? 0
                      : parent ? parent->indexOfChild(after) + 1
                               : tree->indexOfTopLevelItem(after) + 1;
    insert_at(tree, parent, index, item);
    return item;
}

QTreeWidgetItem *AppendFavoriteItem(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &text,
                                    int image, int selectedImage, int overlay, int data) {
    QTreeWidgetItem *item = make_item(text, image, selectedImage, overlay, data);
    insert_at(tree, parent, parent ? parent->childCount() : tree->topLevelItemCount(), item);
    return item;
}

int FavoriteItemData(const QTreeWidgetItem *item) {
    return item ? item->data(0, FAVORITE_DATA_ROLE).toInt() : FAVORITE_FOLDER_DATA;
}

bool IsFavoriteFolderItem(const QTreeWidgetItem *item) {
    return FavoriteItemData(item) == FAVORITE_FOLDER_DATA;
}

std::string FavoriteItemLocation(const QTreeWidgetItem *item, bool sanitizeOwn) {
    std::string location;
    for (const QTreeWidgetItem *at = item; at && at->parent(); at = at->parent()) {
        std::string text = at->text(0).toStdString();
        if (at == item && sanitizeOwn) SanitizeFavoriteName(text);
        location = "/" + text + location;
    }
    return location;
}

QTreeWidgetItem *FolderOfFavoriteItem(QTreeWidgetItem *item) {
    if (item && !IsFavoriteFolderItem(item) && item->parent()) return item->parent();
    return item;
}
