// The local pane as a user sees it, grabbed offscreen.
#include "panes_fixture.h"

#include "listing_text.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>

#include <filesystem>

namespace {

// The colours that tell the icons apart; each icon holds its own and none of the others'.
struct IconColour {
    FtpItemKind kind;
    QRgb colour;
};
const IconColour icon_colours[] = {
    {KIND_PARENT, qRgb(0, 0, 0)},     {KIND_FOLDER, qRgb(255, 204, 0)},
    {KIND_HTML, qRgb(0, 64, 200)},    {KIND_IMAGE, qRgb(128, 192, 255)},
    {KIND_FILE, qRgb(128, 128, 128)},
};

bool holds_colour(const QImage &image, const QRect &area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
    return false;
}

// The last column of the area holding a dark pixel of text; -1 when none does.
int rightmost_ink(const QImage &image, const QRect &area) {
    for (int x = area.right(); x >= area.left(); --x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 100) return x;
    return -1;
}

} // namespace

TEST_F(PaneTest, APaneShowsIconsSizesAndDatesInItsColumns) {
    std::filesystem::create_directory(folder.file("folder"));
    write_file(folder.file("a.htm"), std::string(12, 'a'));
    write_file(folder.file("b.gif"), std::string(1234567, 'b'));
    write_file(folder.file("c.bin"), std::string(999, 'c'));
    CFtpFileList pane(&owner.window);
    owner.window.resize(420, 200);
    pane.setGeometry(0, 0, 420, 200);
    owner.window.show();
    list(pane, home);
    ASSERT_EQ(names(pane), (std::vector<QString>{"..", "folder", "a.htm", "b.gif", "c.bin"}));
    QApplication::processEvents();
    QImage picture = pane.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A developer can keep the picture to look at it.
    if (const char *keep = std::getenv("FTP_PANE_PICTURE")) picture.save(keep);

    const FtpItemKind expected[] = {KIND_PARENT, KIND_FOLDER, KIND_HTML, KIND_IMAGE, KIND_FILE};
    QPoint offset = pane.viewport()->mapTo(&pane, QPoint(0, 0));
    for (int row = 0; row < 5; ++row) {
        QRect cell = pane.visualRect(pane.model()->index(row, 0)).translated(offset);
        QRect icon(cell.left(), cell.top(), 24, cell.height());
        for (const IconColour &entry : icon_colours) {
            bool own = entry.kind == expected[row];
            // The parent's black is also the outline of the pages: only its absence counts.
            if (entry.kind == KIND_PARENT && !own) continue;
            EXPECT_EQ(holds_colour(picture, icon, entry.colour), own)
                << "row " << row << " colour of kind " << int(entry.kind);
        }
        // Sizes are right-aligned: their ink ends near the Size cell's right edge.
        QRect size_cell = pane.visualRect(pane.model()->index(row, 1)).translated(offset);
        EXPECT_GE(rightmost_ink(picture, size_cell), size_cell.right() - 10) << row;
    }
    auto text = [&](int row, int column) {
        return pane.model()->data(pane.model()->index(row, column), Qt::DisplayRole).toString();
    };
    EXPECT_EQ(text(1, 1), "<dir>");
    EXPECT_EQ(text(3, 1), "1,234,567");
    EXPECT_EQ(text(4, 2).toStdString(), FormatFileTimeText(pane.ItemAt(4)->time));
    EXPECT_EQ(pane.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Size");
    owner.window.hide();
}
