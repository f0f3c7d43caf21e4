/*
 * Stands in for the browser and for the person at the screen, so that tests can drive the options
 * dialog without either. FakeOptionsTarget answers the dialog's reads from plain fields and maps
 * and logs its profile writes. OptionsUser hooks message boxes and choosers and answers them from
 * static values, so a test sets an answer before the click that asks for it. The free functions
 * turn page labels, button texts and field contents into simulated clicks and key presses on a
 * dialog that OpenOptions has shown.
 */
#include "options_fixture.h"

#include "browser/document/cache_folder.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

// Swaps a leading documents folder for its display name, or back again when to_real is set. With
// the default fields "/home/u/Documents/a.icm" becomes "Documents/a.icm", while
// "/home/u/Documents2/a.icm" comes back unchanged because no slash follows the match.
std::string FakeOptionsTarget::TranslateMyDocumentsPath(const std::string &path, bool to_real) {
    const std::string &from = to_real ? documentsName : documents;
    const std::string &to = to_real ? documents : documentsName;
    if (path.compare(0, from.size(), from) == 0 &&
        (path.size() == from.size() || path[from.size()] == '/'))
        return to + path.substr(from.size());
    return path;
}

// A missing key gives the fallback. std::stoi throws on text that does not start with a number, so
// an entry read this way must hold one.
int FakeOptionsTarget::ReadInt(const char *key, int fallback) {
    const auto found = profile.find(key);
    return found == profile.end() ? fallback : std::stoi(found->second);
}

std::string FakeOptionsTarget::ReadText(const char *key) {
    const auto found = profile.find(key);
    return found == profile.end() ? std::string() : found->second;
}

void FakeOptionsTarget::WriteInt(const char *key, int value) {
    WriteText(key, std::to_string(value));
}

// Logs the write and also updates the profile, so a later read finds the new value. WriteInt comes
// through here too, which is why tests compare numbers as text.
void FakeOptionsTarget::WriteText(const char *key, const std::string &text) {
    writes.emplace_back(key, text);
    profile[key] = text;
}

void FakeOptionsTarget::SetThumbnailSizes(const ThumbnailSizes &s, const ThumbnailCells &c) {
    sizesSet = true;
    newSizes = s;
    cells = c;
}

int FakeOptionsTarget::GetCacheSize() {
    return CacheMegabytes(cacheBytes);
}

// Looks up the current cache folder by its exact text, trailing slash included. A folder without
// an entry gives -1.
int FakeOptionsTarget::GetFreeDiskSpace() {
    const auto found = freeSpace.find(cacheFolder);
    return found == freeSpace.end() ? -1 : found->second;
}

// Logs the request even when moveWorks is false, and leaves cacheFolder alone: that changes
// through SetCacheFolder.
bool FakeOptionsTarget::MoveCacheFolder(const std::string &new_parent) {
    moves.push_back(new_parent);
    return moveWorks;
}

std::vector<std::string> FakeOptionsTarget::WrittenKeys() const {
    std::vector<std::string> keys;
    for (const auto &write : writes)
        keys.push_back(write.first);
    return keys;
}

// Later writes of a key win. "-" tells a key that was not written from one written as empty text.
std::string FakeOptionsTarget::Written(const std::string &key) const {
    std::string value = "-";
    for (const auto &write : writes)
        if (write.first == key) value = write.second;
    return value;
}

namespace {

int AnswerBox(WindowHandle, const char *text, const char *, std::uint32_t) {
    OptionsUser::Messages().push_back(QString::fromUtf8(text));
    return OptionsUser::Answer();
}

bool AnswerFolder(WindowHandle, const QString &, QString &folder) {
    if (OptionsUser::ChosenFolder().isEmpty()) return false;
    folder = OptionsUser::ChosenFolder();
    return true;
}

// Runs the caller's accept_check on the chosen file; a refused file ends like Cancel, with the
// answer untouched.
bool AnswerFile(const FileDialogRequest &request, FileDialogAnswer &answer) {
    const QString chosen = OptionsUser::ChosenFile();
    if (chosen.isEmpty() || (request.accept_check && !request.accept_check(chosen))) return false;
    answer.paths = {chosen};
    return true;
}

// There is one saved set, so OptionsUser objects must not overlap: a second would store the first
// one's hooks here and lose the originals.
MessageBoxHook saved_box;
FolderDialogHook saved_folder;
FileDialogHook saved_file;

} // namespace

// The answers are static and outlive the object, so they are reset here to keep one test's choices
// out of the next.
OptionsUser::OptionsUser() {
    Messages().clear();
    Answer() = IDYES;
    ChosenFolder().clear();
    ChosenFile().clear();
    saved_box = set_message_box_hook(AnswerBox);
    saved_folder = set_folder_dialog_hook(AnswerFolder);
    saved_file = set_file_dialog_hook(AnswerFile);
}

OptionsUser::~OptionsUser() {
    set_message_box_hook(saved_box);
    set_folder_dialog_hook(saved_folder);
    set_file_dialog_hook(saved_file);
}

std::vector<QString> &OptionsUser::Messages() {
    static std::vector<QString> messages;
    return messages;
}

int &OptionsUser::Answer() {
    static int answer = IDYES;
    return answer;
}

QString &OptionsUser::ChosenFolder() {
    static QString folder;
    return folder;
}

QString &OptionsUser::ChosenFile() {
    static QString file;
    return file;
}

std::unique_ptr<COptionsDlg> OpenOptions(OptionsTarget &target) {
    auto dialog = std::make_unique<COptionsDlg>(target);
    dialog->PreparePages(OPTIONS_PAGE_FILE_BROWSING);
    dialog->resize(640, 440);
    dialog->show();
    return dialog;
}

// Finds the entry by its label, not its place in the tree. An index not listed below falls through
// to string 60291. A failed ASSERT_NE returns from this helper only; the calling test runs on.
void ClickPage(COptionsDlg &dialog, int index) {
    QTreeWidget *tree = dialog.PageTree();
    QTreeWidgetItem *item = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it && !item; ++it)
        if ((*it)->text(0) ==
            CBrowserApp::LoadBrowserString(index == OPTIONS_PAGE_FILE_BROWSING     ? 60290
                                           : index == OPTIONS_PAGE_THUMBNAILS      ? 59489
                                           : index == OPTIONS_PAGE_THUMBNAIL_SIZES ? 59490
                                           : index == OPTIONS_PAGE_VIEWER          ? 59491
                                           : index == OPTIONS_PAGE_VIEWER_ADVANCED ? 59492
                                           : index == OPTIONS_PAGE_TEMPORARY_FILES ? 59493
                                                                                   : 60291))
            item = *it;
    ASSERT_NE(item, nullptr) << index;
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // tree itself.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

void Click(QAbstractButton *button) {
    ASSERT_NE(button, nullptr);
    // A box or a round button takes clicks on its mark and its text only, not on the room
    // its layout gives it.
    const bool box = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
    const QPoint at = box ? QPoint(8, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

void ClickOK(COptionsDlg &dialog) {
    Click(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
}

void ClickCancel(COptionsDlg &dialog) {
    Click(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel));
}

// The text must match exactly, "&" included. No match gives nullptr, which Click reports as a
// failure.
QAbstractButton *ButtonNamed(QWidget *in, const QString &text) {
    for (QAbstractButton *button : in->findChildren<QAbstractButton *>())
        if (button->text() == text) return button;
    return nullptr;
}

// Sends real key events, so length limits and validators act on the text as they would not with a
// plain setText.
void TypeInto(QWidget *field, const QString &text) {
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        spin->selectAll();
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}
