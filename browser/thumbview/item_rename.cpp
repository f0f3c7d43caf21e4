// Renaming an item in place: an edit over its caption, and when the edit ends the file gets the
// typed name, its hidden extension and shortcut suffix kept. Typed names are checked as the
// folder tree checks them, never replace an existing file, and compare exactly, so a change of
// letter case alone renames.
#include "browser/thumbview/browser_app_view.h"

#include "browser/document/browser_settings.h"
#include "browser/items/system_image.h"
#include "browser/items/vt_image.h"
#include "browser/thumbview/caption_name.h"
#include "browser/tree/tree_computer_view.h"
#include "browser/views/edit_name.h"

#include "platform/gui/message_box.h"
#include "platform/gui/window_handles.h"

#include <QString>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>

namespace {

constexpr std::uint32_t kRenameExistsText = 41424; // "Cannot rename %s.\n..."
constexpr std::uint32_t kRenameErrorCaption = 41425;

bool ends_with_lnk(const std::string &text) {
    return text.size() >= 4 && QString::fromStdString(text.substr(text.size() - 4))
                                       .compare(".lnk", Qt::CaseInsensitive) == 0;
}

// The path as the item shows it: without ".lnk" when it holds its target's facts.
std::string display_path(CVTImage &item) {
    // With a link target, "sea.jpg.lnk" is shown as "sea.jpg"; RenameItem puts the suffix back on
    // both of its paths.
    const std::string &path = item.GetPath();
    return item.HasLinkTarget() && ends_with_lnk(path) ? path.substr(0, path.size() - 4) : path;
}

std::string name_part(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Cuts at the last dot only: "sea.2.jpg" gives "sea.2".
std::string without_extension(const std::string &name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

// Opens the edit over the item's caption; the file is not touched until OnEndRename runs. Icons
// are edited under their full name whatever the name view, so they can be renamed even where it
// shows no names.
void CBrowserAppView::BeginRename(int position) {
    CVTImage *item = GetItem(position);
    if (!item || IsCDRomFolder()) return;
    const bool icon = dynamic_cast<CSystemImage *>(item) != nullptr;
    if (!icon && m_nNameView == NAME_VIEW_NONE) return;
    m_nRenameIndex = position;
    // RenameItem builds this same text again to see whether anything was typed, so the two
    // expressions have to stay alike.
    const std::string text = icon ? name_part(display_path(*item))
                                  : CaptionName(display_path(*item), m_nNameView, m_nNameCase);
    const QSize measured = MeasureCaption(position, false).value_or(QSize());
    // The caption's place is in scrolled content, while the edit is placed in the view itself,
    // hence the shift.
    QRect rect = m_grid.GetCaptionRect(position, measured).translated(-scrollPosition());
    // Adds 16 pixels of width and 4 of height: a 100 by 16 caption gets a 116 by 20 edit.
    rect.adjust(-8, -2, 8, 2);
    delete m_pEditName;
    m_pEditName = new CEditName(this);
    m_pEditName->setFont(m_captionFont);
    m_pEditName->setAlignment(Qt::AlignCenter);
    m_pEditName->setGeometry(rect);
    // Losing the focus commits the typed name; it does not drop it.
    connect(m_pEditName, &CEditName::lostFocus, this, [this] { OnEndRename(); });
    m_pEditName->SetName(QString::fromStdString(text));
    m_pEditName->selectAll();
    m_pEditName->show();
    m_pEditName->setFocus();
    m_bRenaming = true;
}

// Commits the edit's text through RenameItem and then discards the edit. A call while no rename
// runs does nothing, so a repeated lostFocus is harmless.
int CBrowserAppView::OnEndRename() {
    if (!m_bRenaming) return 1;
    RenameItem();
    // The edit signalled from its own handler: it goes once that has returned.
    if (m_pEditName) m_pEditName->deleteLater();
    m_pEditName = nullptr;
    m_bRenaming = false;
    return 1;
}

// A cancel takes the same way out as a commit. RenameItem is not told of it and goes by the edit's
// text, leaving the file alone when that equals the caption.
void CBrowserAppView::CancelRename() {
    if (!m_pEditName) return;
    m_pEditName->CancelEdit();
    OnEndRename();
}

void CBrowserAppView::RenameItem() {
    if (m_nRenameIndex < 0) return;
    const int position = m_nRenameIndex;
    // Reset before the checks, so that one BeginRename leads to one attempt at most.
    m_nRenameIndex = -1;
    CVTImage *item = GetItem(position);
    if (!item || !m_pEditName) return;
    // Has to be cleared before a message box opens: the box can take the focus from the edit, and
    // the lostFocus would then run OnEndRename inside this call.
    m_bRenaming = false;
    const std::string shown = display_path(*item);
    QString typed_text = m_pEditName->text();
    const bool unchanged =
        typed_text.toStdString() == (dynamic_cast<CSystemImage *>(item)
                                         ? name_part(shown)
                                         : CaptionName(shown, m_nNameView, m_nNameCase));
    if (unchanged) return;
    const std::string appName =
        CBrowserApp::LoadBrowserString(CBrowserApp::IDS_PRODUCT_NAME).toStdString();
    // "." and ".." stand for the folder itself and its parent, so neither can name a file.
    if (!CTreeComputerView::CheckNewName(typed_text) || typed_text == "." || typed_text == "..") {
        MessageBox(handle_for_widget(this),
                   CTreeComputerView::InvalidNameMessage().toUtf8().constData(), appName.c_str(),
                   MB_ICONSTOP);
        return;
    }
    const std::string typed = typed_text.toStdString();
    std::string name = name_part(shown);
    if (m_nNameView == NAME_VIEW_SIMPLE) name = without_extension(name);
    // The caption may differ from the real name, so text unlike the caption can still be the name
    // the file already has.
    if (name == typed) return;
    std::string folder = item->GetFolder();
    if (folder.empty()) folder = shown.substr(0, shown.rfind('/') + 1);
    if (folder.empty() || folder.back() != '/') folder += '/';
    // Both paths still lack what the caption hid and get it back in the same order, extension
    // first and link suffix last. In the simple view, with the extension "jpg", typing "lake" over
    // "sea" for the link "/p/sea.jpg.lnk" renames it to "/p/lake.jpg.lnk".
    std::string from = folder + name, to = folder + typed;
    if (m_nNameView == NAME_VIEW_SIMPLE && !item->GetExtension().empty()) {
        from += "." + item->GetExtension();
        to += "." + item->GetExtension();
    }
    if (item->HasLinkTarget() && ends_with_lnk(item->GetPath())) {
        from += ".lnk";
        to += ".lnk";
    }
    // Never over an existing file, even one made since the name was typed.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EEXIST) return;
        const QString message = CBrowserApp::LoadBrowserString(kRenameExistsText)
                                    .replace("%s", QString::fromStdString(without_extension(from)));
        MessageBox(handle_for_widget(this), message.toUtf8().constData(),
                   CBrowserApp::LoadBrowserString(kRenameErrorCaption).toUtf8().constData(),
                   MB_ICONSTOP);
        return;
    }
    // Reached only once the file has its new name, so a failed rename leaves the item with its old
    // path.
    item->SetPath(to);
    InvalidateItem(position);
}
