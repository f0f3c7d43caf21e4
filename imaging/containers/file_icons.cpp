// "get_fileicon": the icon the desktop shows for a file, as a container on the button face.
#include "container_support.h"
#include "image_export/image_containers.h"

#include "engine/kelgen.h"
#include "engine/symbol_types.h"
#include "platform/gui/packed_dib.h"
#include "platform/gui/system_tables.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>

#include <cstdlib>
#include <cstring>
#include <string>

using namespace containers;

namespace {

// Size mode 2 asks for the 32-pixel icon; every other mode gives the 16-pixel one.
constexpr int LARGE_ICON = 2;
constexpr int LARGE_ICON_SIZE = 32, SMALL_ICON_SIZE = 16;

// A bare name is looked for in the current folder, then along PATH, as the system's search
// for a program would; "" when it is nowhere.
std::string search_file(const char *name) {
    // The name is tried as it stands before PATH is read, so a file here wins over one of the same
    // name in a PATH folder.
    if (QFileInfo::exists(QString::fromLocal8Bit(name))) return name;
    const char *path = std::getenv("PATH");
    std::string folders = path ? path : "";
    std::size_t at = 0;
    // The limit is inclusive because the last entry has no colon after it. For "/bin:/usr/bin", 13
    // characters long, at takes 0 and 5, then becomes 14 and ends the loop.
    while (at <= folders.size()) {
        std::size_t end = folders.find(':', at);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(at, end - at);
        if (!folder.empty()) {
            const std::string candidate = folder + "/" + name;
            if (QFileInfo::exists(QString::fromLocal8Bit(candidate.c_str()))) return candidate;
        }
        at = end + 1;
    }
    return "";
}

} // namespace

Symbol *MakeFileIconContainer(const char *path, int size_mode) {
    const QIcon icon = QFileIconProvider().icon(QFileInfo(QString::fromLocal8Bit(path)));
    if (icon.isNull()) return MUSYM;
    const int size = size_mode == LARGE_ICON ? LARGE_ICON_SIZE : SMALL_ICON_SIZE;
    const QPixmap pixmap = icon.pixmap(size, size);
    if (pixmap.isNull()) return NOSYM;
    const ColorRef face = GetSysColor(COLOR_BTNFACE);
    QImage picture(size, size, QImage::Format_RGB32);
    // The picture has no alpha channel, so the button face must be laid down before the icon for
    // its see-through parts to show that colour. A ColorRef keeps red in its lowest byte.
    picture.fill(QColor(int(face & 0xFF), int(face >> 8 & 0xFF), int(face >> 16 & 0xFF)));
    {
        // The inner block ends the painter before the pixels are exported.
        QPainter painter(&picture);
        painter.drawPixmap(QRect(0, 0, size, size), pixmap);
    }
    const MemHandle dib = export_packed_dib(picture, 24);
    return dib ? NewImageContainer(dib, false) : NOSYM;
}

Symbol *bi_get_fileicon(Symbol *size, Symbol *file) {
    const char *name = plain_text(file);
    const char *size_text = plain_text(size);
    if (!name || !*name || !size_text || !*size_text) return MUSYM;
    const std::string outside = KelOUT(name);
    // A name with a slash or backslash is used without a check that the file exists; only a bare
    // name is searched for, and gives MUSYM when it is not found.
    const bool with_folder = outside.find_first_of("/\\") != std::string::npos;
    const std::string path = with_folder ? outside : search_file(outside.c_str());
    if (path.empty()) return MUSYM;
    return MakeFileIconContainer(path.c_str(), std::strcmp(size_text, "32") == 0 ? 2 : 1);
}
