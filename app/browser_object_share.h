// The media browser's drag storage as the canvas view sees it during a drag: the catalog text
// of the dragged items, and the cursor the view asks the browser to show (a cursor file,
// "default" or empty), which the browser's drag source reads back.
#pragma once

#include <QByteArray>

#include <string>

// The private format the browser's drags carry; its block is the catalog text.
extern const char *const BROWSER_DRAG_MIME;

class CBrowserObjectShare {
public:
    explicit CBrowserObjectShare(QByteArray catalog) : catalog_(std::move(catalog)) {}

    std::string ReadCatalog() const { return std::string(catalog_.constData(), catalog_.size()); }
    void WriteCursor(const std::string &text) { cursor_ = text; }
    const std::string &Cursor() const { return cursor_; }

private:
    QByteArray catalog_;
    std::string cursor_;
};
