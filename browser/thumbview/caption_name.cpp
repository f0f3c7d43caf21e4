#include "browser/thumbview/caption_name.h"

#include <QString>

std::string CaptionName(const std::string &path, int nameView, int nameCase) {
    if (nameView == NAME_VIEW_NONE) return std::string();
    std::string name = path;
    const std::size_t slash = name.rfind('/');
    const bool hasFolder = slash != std::string::npos;
    if (hasFolder) name.erase(0, slash + 1);
    if (nameView == NAME_VIEW_SIMPLE) {
        // A path loses its extension, a bare name everything from its first dot; a dot in a
        // folder's name never cuts the file's.
        const std::size_t dot = hasFolder ? name.rfind('.') : name.find('.');
        if (dot != std::string::npos) name.erase(dot);
    }
    if (nameCase == NAME_CASE_UPPER) return QString::fromStdString(name).toUpper().toStdString();
    if (nameCase == NAME_CASE_LOWER) return QString::fromStdString(name).toLower().toStdString();
    return name;
}
