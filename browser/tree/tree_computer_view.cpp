#include "browser/tree/tree_computer_view.h"

#include "browser/document/browser_settings.h"
#include "browser/frame/tree_frame.h"
#include "browser/tree/desktop_items.h"
#include "browser/tree/local_items.h"
#include "browser/tree/network_items.h"
#include "browser/tree/system_icons.h"
#include "browser/tree/tree_root.h"
#include "platform/gui/input_state.h"
#include "platform/shell/shell_folder.h"

CTreeComputerView::CTreeComputerView(QWidget *parent) : CTreeScrollView(parent) {}

void CTreeComputerView::OnInitialUpdate() {
    if (!GetSystemImageList()) InitSystemImageLists();
    m_control.SetImageList(GetSystemImageList());
}

CPhysicalTreeRootCtl *CTreeComputerView::InsertRoot(std::uint32_t enumFlags) {
    auto *root = new CPhysicalTreeRootCtl(&m_control, nullptr, QStringLiteral("Desktop"), nullptr,
                                          0, enumFlags);
    if (!root->InsertIntoTree(root)) {
        delete root;
        return nullptr;
    }
    root->Expand();
    return root;
}

CPhysicalTreeRootCtl *CTreeComputerView::GetRoot() const {
    QTreeWidgetItem *top = topLevelItem(0);
    return top ? dynamic_cast<CPhysicalTreeRootCtl *>(TreeControl::Data(top)) : nullptr;
}

QString CTreeComputerView::GetItemPath(const QTreeWidgetItem *node) {
    CTreeCtlData *item = node ? TreeControl::Data(node) : nullptr;
    return item ? item->GetPath(TREE_PATH_SEPARATOR, SHGDN_FORPARSING) : QString();
}

CTreeCtlData *CTreeComputerView::FindItemByPath(const QString &path) {
    CPhysicalTreeRootCtl *root = GetRoot();
    if (path.isEmpty() || !root) return nullptr;
    if (root->GetPath(TREE_PATH_SEPARATOR, SHGDN_FORPARSING) == path) return root;
    const WaitCursor wait;
    root->Expand();
    return root->FindItemByPath(path);
}

bool CTreeComputerView::ShownByFrame() const {
    auto *frame = dynamic_cast<const CTreeFrame *>(parentWidget());
    return frame && frame->CurrentView() == CTreeFrame::FOLDERS;
}

void CTreeComputerView::EnableRedraw(bool enable) {
    if (!enable) {
        if (m_nRedrawOff == 0 && ShownByFrame()) hide();
        ++m_nRedrawOff;
        return;
    }
    if (m_nRedrawOff == 0) return;
    if (--m_nRedrawOff == 0 && ShownByFrame()) show();
}

bool CTreeComputerView::CheckNewName(QString &name) {
    name = name.trimmed();
    if (name.isEmpty()) return false;
    const QString forbidden = QString::fromLatin1(FORBIDDEN_NAME_CHARACTERS);
    for (QChar c : name)
        if (forbidden.contains(c)) return false;
    return true;
}

QString CTreeComputerView::InvalidNameMessage() {
    return CBrowserApp::LoadBrowserString(INVALID_NAME_STRING)
        .replace("%s", QString::fromLatin1(FORBIDDEN_NAME_CHARACTERS));
}

CPhysicalTreeCtlItem *CTreeComputerView::CastToPhysicalTreeCtlItem(CTreeCtlData *item) {
    return dynamic_cast<CPhysicalTreeCtlItem *>(item);
}

CPhysicalTreeRootCtl *CTreeComputerView::CastToPhysicalTreeRootCtl(CTreeCtlData *item) {
    return dynamic_cast<CPhysicalTreeRootCtl *>(item);
}

CPhysicalLocalCtlItem *CTreeComputerView::CastToPhysicalLocalCtlItem(CTreeCtlData *item) {
    return dynamic_cast<CPhysicalLocalCtlItem *>(item);
}

CPhysicalRemoteCtlItem *CTreeComputerView::CastToPhysicalRemoteCtlItem(CTreeCtlData *item) {
    return dynamic_cast<CPhysicalRemoteCtlItem *>(item);
}

CPhysicalLocalRootCtl *CTreeComputerView::CastToPhysicalLocalRootCtl(CTreeCtlData *item) {
    return dynamic_cast<CPhysicalLocalRootCtl *>(item);
}

CPhysicalRemoteDriveCtlItem *
CTreeComputerView::CastToPhysicalRemoteDriveCtlItem(CTreeCtlData *item) {
    return dynamic_cast<CPhysicalRemoteDriveCtlItem *>(item);
}

CDriveTreeCtlItem *CTreeComputerView::CastToDriveTreeCtlItem(CTreeCtlData *item) {
    return dynamic_cast<CDriveTreeCtlItem *>(item);
}

CRemoteComputerCtlItem *CTreeComputerView::CastToRemoteComputerCtlItem(CTreeCtlData *item) {
    return dynamic_cast<CRemoteComputerCtlItem *>(item);
}

CPhysicalSpecialCtlItem *CTreeComputerView::CastToPhysicalSpecialCtlItem(CTreeCtlData *item) {
    return dynamic_cast<CPhysicalSpecialCtlItem *>(item);
}

CPhysicalRemoteRootCtl *CTreeComputerView::CastToPhysicalRemoteRootCtl(CTreeCtlData *item) {
    return dynamic_cast<CPhysicalRemoteRootCtl *>(item);
}
