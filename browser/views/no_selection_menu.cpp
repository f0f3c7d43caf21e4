#include "browser/views/no_selection_menu.h"

#include "browser/document/browser_settings.h"
#include "browser/frame/browser_window.h"

#include <QAction>
#include <QMenu>
#include <QString>

namespace {

struct Entry {
    const char *text; // null: a separator
    int command;
};

void add(QMenu &menu, const Entry &entry) {
    if (!entry.text) {
        menu.addSeparator();
        return;
    }
    menu.addAction(QString::fromLatin1(entry.text))->setData(entry.command);
}

} // namespace

void FillNoSelectionMenu(QMenu &menu) {
    static const Entry before_view[] = {
        {"Add To &Favorites...", 32807}, {nullptr, 0},
        {"Ne&w Folder", 42149},          {nullptr, 0},
        {"&Paste\tCtrl+V", 57637},       {nullptr, 0},
        {"Select &All\tCtrl+A", 57642},  {"Select &None", 57632},
        {"Invert &Selection", 42328},    {nullptr, 0},
    };
    static const Entry view[] = {
        {"&Icons", 42160},
        {"&Small Thumbnails", 42121},
        {"&Medium Thumbnails", 42122},
        {"&Large Thumbnails", 42123},
        {"&Details", 42427},
    };
    static const Entry after_view[] = {
        {nullptr, 0}, {"&Options...", 42451}, {nullptr, 0}, {"&Refresh\tF5", 32869}};
    for (const Entry &entry : before_view)
        add(menu, entry);
    QMenu *sub = menu.addMenu(QStringLiteral("&View"));
    for (const Entry &entry : view)
        add(*sub, entry);
    for (const Entry &entry : after_view)
        add(menu, entry);
    // Enabled as the frame's commands are.
    if (auto *frame = dynamic_cast<CBrowserWindow *>(theBrowserApp().m_browserWindow))
        frame->UpdateMenu(menu);
}
