// One entry of a file pane: its kind (which is also its icon), its name and the texts of its
// Size and Modified columns, and its time as a file time of local wall-clock time.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <cstdint>

enum FtpItemKind : std::uint8_t {
    KIND_FILE = 0,
    KIND_HTML = 1,
    KIND_WORLD = 2,
    KIND_IMAGE = 3,
    KIND_SOUND = 4,
    KIND_FOLDER = 5,
    KIND_PARENT = 6,
    KIND_LINK = 7,
    KIND_NONE = 0xFF,
};

struct FtpFileItem {
    FtpItemKind kind = KIND_NONE;
    QString name;
    QString sizeText;
    QString timeText;
    std::int64_t time = 0;
};

// The kind of a file by its extension, case-insensitively; KIND_FILE when none matches.
FtpItemKind ItemKindForName(const QString &name);

// The 16 by 16 icon of a shown kind, white made transparent; a null icon for KIND_NONE.
QIcon kind_icon(FtpItemKind kind);

// The picture of a drag of several rows: three stacked pages, the front one with a globe.
QPixmap multi_row_drag_picture();

// "<dir>" of folders and the parent entry, "<link>" of links.
QString folder_size_text();
QString link_size_text();
