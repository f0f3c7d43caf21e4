// Window menus. A top-level menu owns its native menu, whose pop-ups are the native menus of
// its sub-menus; the top-level menu also keeps the accelerator table and the objects behind
// the items of the whole tree. Command ids belong to the menu whose item holds them.
#include "app/windows/window_menu.h"

#include "app/id_pools.h"
#include "app/mdi_frame.h"
#include "app/merownd_app.h"
#include "app/sdi_frame.h"
#include "app/windows/cpr_win.h"
#include "engine/script_values.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"
#include "platform/gui/accelerators.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/menus.h"
#include "platform/gui/resource_packs.h"

#include <QApplication>

#include <algorithm>
#include <cctype>
#include <cstring>

// A word longer than one character that is not listed here is refused, so "ctrl+escape" gives no
// accelerator. The parser skips the empty last name, so the empty word left by "ctrl+" cannot
// match it.
const AcceleratorKeyName AcceleratorKeyNames[30] = {
    {"backspace", 0x08}, {"pageup", 0x21},  {"pagedown", 0x22}, {"pgup", 0x21},     {"pgdn", 0x22},
    {"end", 0x23},       {"home", 0x24},    {"left", 0x25},     {"up", 0x26},       {"right", 0x27},
    {"down", 0x28},      {"insert", 0x2D},  {"delete", 0x2E},   {"multiply", 0x6A}, {"add", 0x6B},
    {"subtract", 0x6D},  {"decimal", 0x6E}, {"divide", 0x6F},   {"f1", 0x70},       {"f2", 0x71},
    {"f3", 0x72},        {"f5", 0x74},      {"f6", 0x75},       {"f7", 0x76},       {"f8", 0x77},
    {"f9", 0x78},        {"f10", 0x79},     {"f11", 0x7A},      {"f12", 0x7B},      {"", 0},
};

namespace {

constexpr std::int32_t ACCELERATOR_GROWTH = 10;
// Sub-menus deeper than this are refused; each level is a native pop-up and a recursion.
constexpr std::size_t MENU_DEPTH_LIMIT = 32;
// Counted in bytes. The longest name in the key table, "backspace", has nine, so the cut cannot
// make a listed name unrecognisable.
constexpr std::size_t ACCELERATOR_WORD_LIMIT = 15;
constexpr std::uint32_t WINDOW_LIST_LABEL = 41550;
// Slots of a sub-menu definition that give its style rather than items.
constexpr const char *STYLE_SLOTS[] = {"font", "font_kanji", "fgc", "bgc", "bdc", "txc"};

// The words of an accelerator text, lower-cased, each cut to the word limit without
// splitting a double-byte character.
std::vector<std::string> accelerator_words(const char *text) {
    // Starting with one empty word lets a text without '+' give one word; "Ctrl+Shift+F5" gives
    // ctrl, shift, f5. Blanks are kept, so "ctrl + s" starts with "ctrl " and that matches no
    // modifier.
    std::vector<std::string> words(1);
    for (const char *p = text; *p;) {
        if (*p == '+') {
            words.emplace_back();
            ++p;
            continue;
        }
        // At least one byte is taken each time, so the walk always moves on.
        int length = std::max(1, mbcs_char_length(p));
        std::string &word = words.back();
        if (word.size() + std::size_t(length) <= ACCELERATOR_WORD_LIMIT)
            for (int i = 0; i < length && p[i]; ++i)
                word += char(std::tolower(static_cast<unsigned char>(p[i])));
        // The terminator is checked at each byte, so a lead byte at the very end of the text does
        // not carry the pointer past it.
        for (int i = 0; i < length && *p; ++i)
            ++p;
    }
    return words;
}

bool is_style_slot(const std::string &label) {
    for (const char *slot : STYLE_SLOTS)
        if (label == slot) return true;
    return false;
}

QString shown_text(const std::string &label) {
    return ansi_to_qstring(KelOUT(label.c_str()));
}

// An item with an empty label is drawn as a separator too. AppendItem still gives such an item a
// command id and an accelerator when its action has a text.
bool is_separator(const std::string &label) {
    return label.empty() || label[0] == '-';
}

// The window-list label of the interface pack ("&Window").
bool is_window_list_label(const std::string &label) {
    // The application's localized text comes first and the string of the language module second.
    // When both are empty no label matches; without that test an item with an empty label would
    // pass for the window list.
    CMerowndApp *app = CMerowndApp::instance();
    std::string window_label = app ? app->LocalizedText(WINDOW_LIST_LABEL) : std::string();
    if (window_label.empty())
        window_label = qstring_to_ansi(
            load_resource_string(LANGUAGE_MODULE, WINDOW_LIST_LABEL).value_or(QString()));
    return !window_label.empty() &&
           shown_text(label).compare(ansi_to_qstring(window_label), Qt::CaseInsensitive) == 0;
}

// Menu images come from the shipped packs ("module::name"); none for another name.
QIcon load_menu_image(const std::optional<std::string> &name) {
    if (!name || name->empty()) return {};
    QImage image = load_resource_image(*name, ResourceKind::bitmap);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// A refused menu record is freed: it needs an item with a key.
std::unique_ptr<MenuRecord> LoadMenuRecord(Symbol *definition) {
    // A definition of settings only makes the engine's builder report; it is no menu.
    long items = 0;
    // Slots are numbered from 1. A definition holding only "name" and "row" counts 0 items and
    // returns before menu_build is reached.
    for (long n = 1, count = count_slots(definition, "*"); n <= count; ++n) {
        const char *name = get_nth_slot_name(definition, "*", n);
        if (name && std::strcmp(name, "name") != 0 && std::strcmp(name, "row") != 0 &&
            std::strcmp(name, "col") != 0 && std::strcmp(name, "border") != 0)
            ++items;
    }
    if (items == 0) return nullptr;
    auto record = std::make_unique<MenuRecord>();
    menu_build(int(definition->number), *record);
    int width = 0, count = 0, again = 0;
    if (!menu_parse_items(*record, width, count, again)) return nullptr;
    return record;
}

// The certainty of the item's action when it is a char value with a text.
const char *accelerator_text(const MenuItem &item) {
    // A missing text and an empty one both come back as null, so callers need one test only.
    Symbol *certainty = symbol_of_number(std::uint32_t(item.certification));
    const char *text = value_type(certainty) == TYPE_CHAR ? char_or_text_of(certainty) : nullptr;
    return text && *text ? text : nullptr;
}

// A pop-up's command item shows the key that chooses it after a tab, unless its label
// shows one already.
QString item_text(const Menu &menu, const MenuItem &item, std::uint16_t command) {
    // A label "Save" with the action key "ctrl+s" is shown as Save, a tab and ctrl+s. A key text
    // the parser refuses is left out, as no accelerator is registered for it either.
    const char *keys = command ? accelerator_text(item) : nullptr;
    std::uint8_t flags;
    std::uint16_t key;
    if (menu.kind() != Menu::Kind::popup || !keys || item.shown.find('\t') != std::string::npos ||
        !ParseAcceleratorText(keys, flags, key))
        return shown_text(item.shown);
    return shown_text(item.shown + '\t' + keys);
}

void cut_at_line_end(std::string &label) {
    std::size_t end = label.find_first_of("\r\n");
    if (end != std::string::npos) label.erase(end);
}

} // namespace

// Asks every widget of the application and tells the frames of both kinds to drop the menu.
// Without an application object there are no widgets to ask, so a menu destroyed that late skips
// the walk.
void ForgetInstalledMenu(WindowMenu *menu) {
    if (!qApp) return;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *mdi = dynamic_cast<CMeroMDIFrame *>(widget))
            mdi->ForgetMenu(menu);
        else if (auto *sdi = dynamic_cast<CMeroSDIFrame *>(widget))
            sdi->ForgetMenu(menu);
    }
}

// Takes modifiers in any order, then one key as the last word: "ctrl+delete" gives FVIRTKEY with
// FCONTROL and key 0x2E. The flags may be changed even when the result is false, while the key is
// written only on success, so use both only after true.
bool ParseAcceleratorText(const char *text, std::uint8_t &flags, std::uint16_t &key) {
    if (!text || !*text) return false;
    std::vector<std::string> words = accelerator_words(text);
    flags = FVIRTKEY;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string &word = words[i];
        // A modifier named twice is still one modifier.
        if (word == "alt") {
            flags |= FALT;
        } else if (word == "shift") {
            flags |= FSHIFT;
        } else if (word == "control" || word == "ctrl") {
            flags |= FCONTROL;
        } else {
            // A word that is no modifier must come last, so "s+ctrl" is refused at its first word.
            if (i + 1 < words.size()) return false;
            for (const AcceleratorKeyName &name : AcceleratorKeyNames)
                if (*name.name && word == name.name) {
                    key = name.key;
                    return true;
                }
            if (word.size() != 1) return false;
            // A single character is looked up in the keyboard layout; -1 means that no key
            // produces it.
            std::int16_t scan = VkKeyScan(word[0]);
            if (scan == -1) return false;
            key = std::uint16_t(scan);
            return true;
        }
    }
    return false; // modifiers only
}

WindowMenu::~WindowMenu() {
    Destroy();
}

void WindowMenu::Delete(WindowMenu *menu) {
    delete menu;
}

// Loads the record, the item states and the tree of sub-menus, but leaves the native menu alone;
// Build or BuildItems fills that afterwards. When the definition does not load, the result is 0
// and the old record stays. Command ids in the old item states are not given back here, so a menu
// already built must be cleared first, as Refresh does.
int WindowMenu::SetDefinition(Symbol *object) {
    if (is_no_value(object) || object->number == 0 || !has_slots(object)) return 0;
    // The definitions being loaded, outermost first: a tree too deep, or one that holds
    // itself as a sub-menu at any depth, is refused.
    static std::vector<Symbol *> loading;
    // The list is shared by all menus because each level of a tree is a WindowMenu of its own. If
    // A holds B and B holds A, loading runs A, B and then A again, which is found in the list.
    // With 32 definitions open, a further level is too deep.
    if (loading.size() >= MENU_DEPTH_LIMIT ||
        std::find(loading.begin(), loading.end(), object) != loading.end())
        menu_report_nested_too_deeply(int(object->number));
    std::unique_ptr<MenuRecord> loaded = LoadMenuRecord(object);
    if (!loaded) return 0;
    definition = object;
    record = std::move(loaded);
    title = record->title.value_or(std::string());
    // Item states match the record's items by index, so both must change size together.
    items.assign(record->items.size(), ItemState{});
    loading.push_back(object);
    // Takes the definition off the list on every way out, an exception included. If it stayed
    // there, loading the same definition later would look like a menu that holds itself.
    struct Loaded {
        ~Loaded() { loading.pop_back(); }
    } loaded_guard;
    LoadSubmenus();
    return 1;
}

void WindowMenu::LoadSubmenus() {
    for (WindowMenu *sub : subMenus)
        delete sub;
    // One entry per item, null where the item is no sub-menu, so one index serves the record, the
    // states and the sub-menus. A sub-menu that does not load also stays null, and AppendItem then
    // treats its item as a plain one.
    subMenus.assign(record->items.size(), nullptr);
    for (std::size_t i = 0; i < record->items.size(); ++i) {
        items[i].commandId = 0;
        Symbol *action = symbol_of_number(std::uint32_t(record->items[i].value));
        if (has_slots(action)) {
            auto sub = std::make_unique<WindowMenu>();
            // The owner must be set before SetDefinition, which loads the next level and copies
            // the owner from here. The flag keeps the sub-menu from deleting a native menu that
            // belongs to its parent.
            sub->ownerWindow = ownerWindow;
            sub->subMenuFlag = 1;
            if (sub->SetDefinition(action)) subMenus[i] = sub.release();
        }
        LoadImages(i);
    }
}

void WindowMenu::LoadImages(std::size_t i) {
    const MenuItem &item = record->items[i];
    items[i].images[0] = load_menu_image(item.help);
    // The second image falls back to the first only when no second name is given. A name that is
    // given but loads nothing leaves an empty icon.
    items[i].images[1] = item.extra ? load_menu_image(item.extra) : items[i].images[0];
}

// A second build empties the native menu and fills it again, so pointers to it stay good. The
// argument therefore matters only when the native menu is first made. The accelerator table is
// dropped each time, as the command ids in it are freed and handed out anew.
int WindowMenu::Build(int as_menu_bar) {
    acceleratorCount = 0;
    acceleratorCapacity = 0;
    if (acceleratorTable) mem_free(acceleratorTable);
    acceleratorTable = 0;
    if (nativeMenu) {
        // This must come before clear(), which destroys the pop-ups that the sub-menus still point
        // to.
        ReleaseBuiltItems();
        nativeMenu->clear();
    } else {
        nativeMenu = new CMeroMenu(this, as_menu_bar ? Menu::Kind::bar : Menu::Kind::popup);
    }
    windowListMenu = nullptr;
    if (record) Populate();
    return 1;
}

void WindowMenu::ReleaseBuiltItems() {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].commandId) FreeMenuCommandId(items[i].commandId);
        items[i].commandId = 0;
        // -1 marks an item that has no place in the native menu; Refresh leaves such an item
        // alone.
        items[i].position = -1;
        if (WindowMenu *sub = i < subMenus.size() ? subMenus[i] : nullptr) {
            sub->ReleaseBuiltItems();
            // Its pop-up goes when the parent's native menu is emptied.
            sub->nativeMenu = nullptr;
        }
    }
    currentCommandId = 0;
    itemObjects_.clear();
}

// Top-level items register their keys as the items of sub-menus do: every item with a
// command id and an accepted accelerator text, whatever kind of menu holds it.
void WindowMenu::Populate() {
    for (std::size_t i = 0; i < record->items.size(); ++i)
        AppendItem(i, *this, true);
}

void WindowMenu::BuildItems(WindowMenu &accelerator_owner) {
    for (std::size_t i = 0; i < record->items.size(); ++i) {
        MenuItem &item = record->items[i];
        cut_at_line_end(item.shown);
        // Only an item without a key can be a style slot. Items "font", "Open" and "Save" get the
        // positions -1, 0 and 1, because AppendItem counts what the native menu holds and not the
        // record's items.
        if (!item.key && is_style_slot(item.shown)) {
            items[i].position = -1;
            continue;
        }
        AppendItem(i, accelerator_owner, false);
    }
}

// This menu holds the item and its command id, while the owner is the top-level menu that collects
// accelerators and item objects for the whole tree. The position is read before anything is
// appended, so it is the index the new item will get.
void WindowMenu::AppendItem(std::size_t i, WindowMenu &owner, bool top_level) {
    MenuItem &item = record->items[i];
    ItemState &state = items[i];
    int position = nativeMenu->item_count();
    state.position = position;
    Symbol *object = symbol_of_number(std::uint32_t(item.justification));
    if (WindowMenu *sub = subMenus[i]) {
        auto popup = std::make_unique<CMeroMenu>(sub, Menu::Kind::popup);
        // The sub-menu only borrows the pop-up, and needs it now because BuildItems appends to it.
        // Ownership moves to this menu's native menu with append_popup.
        sub->nativeMenu = popup.get();
        if (top_level) {
            sub->definitionNumber = std::uint32_t(item.value);
            currentCommandId = 0;
        }
        state.commandId = 0;
        sub->BuildItems(owner);
        nativeMenu->append_popup(std::move(popup), shown_text(item.shown), state.images[0],
                                 MF_OWNERDRAW);
        owner.SetItemObject(0, sub->nativeMenu, object);
        if (top_level && is_window_list_label(item.shown)) windowListMenu = sub->nativeMenu;
        return;
    }
    const char *script = char_or_text_of(symbol_of_number(std::uint32_t(item.value)));
    // Only an action with a text gets an id. Any other item is still shown, with id 0, and is left
    // out of the owner's objects and accelerators.
    state.commandId = script ? AllocMenuCommandId(this, script, std::uint8_t(position)) : 0;
    currentCommandId = state.commandId;
    if (is_separator(item.shown))
        nativeMenu->append_separator();
    else
        nativeMenu->append_item(state.commandId, item_text(*nativeMenu, item, state.commandId),
                                state.images[0], MF_OWNERDRAW);
    if (state.commandId) {
        owner.SetItemObject(state.commandId, nullptr, object);
        owner.AddItemAccelerator(*this, i);
    }
}

// The text and the command id come from the menu holding the item; the entry goes into this menu's
// table. An item without a usable key text is passed over silently.
void WindowMenu::AddItemAccelerator(const WindowMenu &holder, std::size_t i) {
    const char *text = accelerator_text(holder.record->items[i]);
    std::uint8_t flags = 0;
    std::uint16_t key = 0;
    if (text && ParseAcceleratorText(text, flags, key))
        AddAccelerator(flags, key, holder.items[i].commandId);
}

// A pair of flags and key stands in the table once: when two items name "ctrl+s", the later one
// replaces the command of the earlier. The result is false only when the table cannot grow, and
// the old table then stays as it was.
bool WindowMenu::AddAccelerator(std::uint8_t flags, std::uint16_t key, std::uint16_t command) {
    auto *bytes =
        acceleratorTable ? static_cast<std::uint8_t *>(mem_lock(acceleratorTable)) : nullptr;
    for (std::int32_t i = 0; bytes && i < acceleratorCount; ++i) {
        Accel entry = read_accel(bytes + std::size_t(i) * ACCEL_ENTRY_SIZE);
        if (entry.flags == flags && entry.key == key) {
            write_accel({flags, key, command}, bytes + std::size_t(i) * ACCEL_ENTRY_SIZE);
            mem_unlock(acceleratorTable);
            return true;
        }
    }
    if (bytes) mem_unlock(acceleratorTable);
    if (acceleratorCount == acceleratorCapacity) {
        // The table grows by ten entries: the first one allocates room for 10, and the 11th moves
        // everything to a block for 20. The old block is freed only after its entries are copied.
        std::int32_t capacity = acceleratorCapacity + ACCELERATOR_GROWTH;
        MemHandle grown = mem_alloc(kMemMoveable, std::size_t(capacity) * ACCEL_ENTRY_SIZE);
        if (!grown) return false;
        if (acceleratorTable) {
            std::memcpy(mem_lock(grown), mem_lock(acceleratorTable),
                        std::size_t(acceleratorCount) * ACCEL_ENTRY_SIZE);
            mem_unlock(acceleratorTable);
            mem_unlock(grown);
            mem_free(acceleratorTable);
        }
        acceleratorTable = grown;
        acceleratorCapacity = capacity;
    }
    // Locked again because the block may be a new one by now; a pointer into it counts only
    // between lock and unlock.
    bytes = static_cast<std::uint8_t *>(mem_lock(acceleratorTable));
    write_accel({flags, key, command}, bytes + std::size_t(acceleratorCount) * ACCEL_ENTRY_SIZE);
    mem_unlock(acceleratorTable);
    ++acceleratorCount;
    return true;
}

// Removes the first entry with the command. With 5 entries and a match at index 1, three entries
// move down, the count becomes 4 and the slot at index 4 is zeroed. Command 0 means no command and
// is ignored.
void WindowMenu::RemoveAccelerator(std::uint16_t command) {
    if (!acceleratorTable || !command) return;
    auto *bytes = static_cast<std::uint8_t *>(mem_lock(acceleratorTable));
    for (std::int32_t i = 0; i < acceleratorCount; ++i) {
        if (read_accel(bytes + std::size_t(i) * ACCEL_ENTRY_SIZE).command != command) continue;
        std::memmove(bytes + std::size_t(i) * ACCEL_ENTRY_SIZE,
                     bytes + std::size_t(i + 1) * ACCEL_ENTRY_SIZE,
                     std::size_t(acceleratorCount - i - 1) * ACCEL_ENTRY_SIZE);
        --acceleratorCount;
        std::memset(bytes + std::size_t(acceleratorCount) * ACCEL_ENTRY_SIZE, 0, ACCEL_ENTRY_SIZE);
        break;
    }
    mem_unlock(acceleratorTable);
}

// The entries are copied while the block is locked, so the caller holds no pointer into movable
// memory.
std::vector<Accel> WindowMenu::AcceleratorEntries() const {
    if (!acceleratorTable) return {};
    const auto *bytes = static_cast<const std::uint8_t *>(mem_lock(acceleratorTable));
    std::vector<Accel> table = read_accel_table(bytes, std::size_t(acceleratorCount));
    mem_unlock(acceleratorTable);
    return table;
}

// Entries of pop-ups also carry command 0, so they are passed over here; asking for 0 would
// otherwise give the object of some sub-menu.
Symbol *WindowMenu::ItemObject(int command) const {
    for (const ItemObjectEntry &entry : itemObjects_)
        if (!entry.popup && entry.command == command) return entry.object;
    return nullptr;
}

Symbol *WindowMenu::PopupObject(const Menu *popup) const {
    for (const ItemObjectEntry &entry : itemObjects_)
        if (popup && entry.popup == popup) return entry.object;
    return nullptr;
}

void WindowMenu::SetItemObject(int command, const Menu *popup, Symbol *object) {
    itemObjects_.push_back({popup ? 0 : command, popup, object});
}

// With a pop-up given, entries are matched by its pointer alone and the command is ignored.
void WindowMenu::ForgetItemObject(int command, const Menu *popup) {
    std::erase_if(itemObjects_, [&](const ItemObjectEntry &entry) {
        return popup ? entry.popup == popup : !entry.popup && entry.command == command;
    });
}

// Runs one command per line and goes on after a failure; the result is 0 if any line failed. A
// newline at the end adds no command, so "a\nb\n" runs two, but an empty line in the middle is run
// and fails for lack of a verb.
int WindowMenu::ApplyCommands(Symbol *value) {
    const char *text = char_or_text_of(value);
    if (!text) return 0;
    std::string all(text);
    int result = 1;
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find('\n', start);
        std::string line = all.substr(start, end == std::string::npos ? end : end - start);
        if (end == std::string::npos && line.empty() && start > 0) break;
        if (!ApplyCommand(line)) result = 0;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}

// A line is a name, one blank and a verb, as in "open inactivate". The name needs to match only
// the start of a key: "op" picks the first item, in the order of the definition, whose key begins
// with "op".
int WindowMenu::ApplyCommand(const std::string &line) {
    if (!record || !nativeMenu) return 0;
    std::size_t blank = line.find(' ');
    std::string name = line.substr(0, blank);
    std::size_t i = 0;
    for (; i < record->items.size(); ++i) {
        const std::optional<std::string> &key = record->items[i].key;
        if (key && key->compare(0, name.size(), name) == 0) break;
    }
    if (i == record->items.size()) return 0;
    std::string verb = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    std::uint16_t id = items[i].commandId;
    // An item with a command id is addressed by it, which still holds when positions shift.
    // Sub-menus and items without an action text have id 0 and are addressed by position.
    int address = id ? id : items[i].position;
    std::uint32_t by = id ? MF_BYCOMMAND : MF_BYPOSITION;
    if (verb == "activate") {
        nativeMenu->enable_item(address, by | MF_ENABLED);
    } else if (verb == "inactivate") {
        nativeMenu->enable_item(address, by | MF_GRAYED);
    } else if (verb == "select") {
        nativeMenu->check_item(address, by | MF_CHECKED);
    } else if (verb == "unselect") {
        nativeMenu->check_item(address, by | MF_UNCHECKED);
    } else if (verb == "refresh") {
        return id ? 1 : Refresh(i);
    } else if (verb.compare(0, 6, "change") == 0) {
        // The new text starts after "change" and one separating character: "change Save" has 11
        // characters and gives "Save" from index 7. Without a text, Relabel gets an empty one.
        return Relabel(i, verb.size() > 7 ? verb.substr(7) : std::string());
    } else {
        return 0;
    }
    return 1;
}

// Rebuilds a sub-menu from what its action's slots hold now. Having nothing to refresh counts as
// success, so every way out gives 1.
int WindowMenu::Refresh(std::size_t i) {
    WindowMenu *sub = subMenus[i];
    if (!sub || items[i].position < 0) return 1;
    int position = items[i].position;
    // The stored position dates from when the item was appended. A pop-up inserted at 2 moves a
    // sub-menu stored there to 3, so the search steps right over other pop-ups until it meets its
    // own; an entry that is no pop-up ends it.
    while (nativeMenu->GetSubMenuHandle(position) &&
           nativeMenu->GetSubMenuHandle(position) != sub->nativeMenu)
        ++position;
    if (!nativeMenu->GetSubMenuHandle(position)) return 1;
    Symbol *action = symbol_of_number(std::uint32_t(record->items[i].value));
    if (!has_slots(action)) return 1;
    sub->Clear(*this);
    if (!sub->SetDefinition(action)) return 1;
    auto popup = std::make_unique<CMeroMenu>(sub, Menu::Kind::popup);
    sub->nativeMenu = popup.get();
    sub->BuildItems(*this);
    // Clear has set the sub-menu's own pointer to null, but the old pop-up still hangs in this
    // native menu. Its object entry must be dropped by that pointer before set_popup_at replaces
    // the pop-up.
    ForgetItemObject(0, nativeMenu->sub_menu(position));
    nativeMenu->set_popup_at(position, std::move(popup));
    SetItemObject(0, sub->nativeMenu,
                  symbol_of_number(std::uint32_t(record->items[i].justification)));
    return 1;
}

// The text is a label alone, or a label and up to two image names parted by '|'. A label alone
// replaces the old one and keeps the images. "|mod::pic" keeps the label, makes mod::pic the first
// image and drops the second name, so both states show the same picture.
int WindowMenu::Relabel(std::size_t i, const std::string &text) {
    MenuItem &item = record->items[i];
    std::size_t bar = text.find('|');
    if (bar == std::string::npos) {
        item.shown = text;
    } else {
        std::string label = text.substr(0, bar);
        std::string rest = text.substr(bar + 1);
        std::size_t second = rest.find('|');
        std::string first_image = rest.substr(0, second);
        std::string second_image =
            second == std::string::npos ? std::string() : rest.substr(second + 1);
        if (!label.empty()) item.shown = label;
        item.help = first_image.empty() ? std::nullopt : std::optional(first_image);
        item.extra = second_image.empty() ? std::nullopt : std::optional(second_image);
    }
    LoadImages(i);
    std::uint16_t id = items[i].commandId;
    nativeMenu->modify_item(id ? id : items[i].position, id ? MF_BYCOMMAND : MF_BYPOSITION,
                            item_text(*nativeMenu, item, id), items[i].images[0]);
    return 1;
}

// Takes back everything this menu and its sub-menus registered with the owner, then empties the
// menu so that SetDefinition can load it again. Accelerators and objects are looked up by command
// id, so they go before the id is freed for reuse.
void WindowMenu::Clear(WindowMenu &owner) {
    for (std::size_t i = 0; record && i < record->items.size(); ++i) {
        if (items[i].commandId) {
            owner.RemoveAccelerator(items[i].commandId);
            owner.ForgetItemObject(items[i].commandId, nullptr);
            FreeMenuCommandId(items[i].commandId);
        }
        if (subMenus[i]) {
            // The entry is found by the pop-up's pointer, which the recursive Clear sets to null,
            // so this has to come first.
            owner.ForgetItemObject(0, subMenus[i]->nativeMenu);
            subMenus[i]->Clear(owner);
        }
    }
    if (nativeMenu) nativeMenu->clear();
    for (WindowMenu *sub : subMenus)
        delete sub;
    subMenus.clear();
    items.clear();
    record.reset();
    if (acceleratorTable) mem_free(acceleratorTable);
    acceleratorTable = 0;
    acceleratorCount = acceleratorCapacity = 0;
    // A sub-menu's native menu belongs to its parent's, which replaces it.
    if (!subMenuFlag) delete nativeMenu;
    nativeMenu = nullptr;
}

void WindowMenu::Destroy() {
    // Frames are told while the native menu still exists. Sub-menus skip this, as only a top-level
    // menu owns its native menu.
    if (!subMenuFlag && nativeMenu) ForgetInstalledMenu(this);
    for (ItemState &state : items)
        if (state.commandId) FreeMenuCommandId(state.commandId);
    for (WindowMenu *sub : subMenus) {
        // The pop-ups go with this menu's native menu.
        if (sub) sub->nativeMenu = nullptr;
        delete sub;
    }
    subMenus.clear();
    items.clear();
    record.reset();
    itemObjects_.clear();
    if (!subMenuFlag) delete nativeMenu;
    nativeMenu = nullptr;
    windowListMenu = nullptr;
    if (acceleratorTable) mem_free(acceleratorTable);
    acceleratorTable = 0;
    acceleratorCount = acceleratorCapacity = 0;
}

namespace {

// The old text is freed before the new one is copied, so the new text must not point into the
// field's old value.
void set_binding_text(char *&field, const char *text) {
    engine_free(field);
    field = engine_text_copy(text);
}

// The function of a binding, looked up so that it is loaded.
void set_binding_function(char *&field, const char *name) {
    set_binding_text(field, name);
    if (name) find_variable(name);
}

// A window menu of the binding's window for the object's "menu"; null when it does not load.
WindowMenu *binding_menu(const MouseBinding &binding, Symbol *object) {
    auto menu = std::make_unique<WindowMenu>();
    // Set before loading, because sub-menus copy the owner while the definition is read.
    menu->ownerWindow = binding.owner;
    return menu->SetDefinition(KelGetAttr(object, "menu")) ? menu.release() : nullptr;
}

struct NamedAction {
    const char *name;
    std::uint32_t action;
};
constexpr NamedAction plain_actions[] = {{"draw", MOUSE_ACTION_DRAW},
                                         {"reset", MOUSE_ACTION_RESET},
                                         {"edit", MOUSE_ACTION_EDIT},
                                         {"move", MOUSE_ACTION_MOVE}};

// Compares whole names, case included. Without with_move the word "move" is not recognised, so a
// binding that is just the text "move" calls a function of that name, while an object with type
// "move" gets the move action.
std::uint32_t plain_action(const char *text, bool with_move) {
    for (const NamedAction &named : plain_actions)
        if (std::strcmp(text, named.name) == 0 && (with_move || named.action != MOUSE_ACTION_MOVE))
            return named.action;
    return 0;
}

} // namespace

// A plain text is either an action word or a function name: "edit" gives MOUSE_ACTION_EDIT,
// another name gives MOUSE_ACTION_FUNCTION. For an object with slots, "type" chooses the action,
// and "func" is stored whatever the type is. The texts of an earlier read are dropped first.
void MouseBinding::Read(Symbol *value, int button_number, int binding_scope) {
    for (char **text : {&function, &preFunction, &helpText})
        set_binding_text(*text, nullptr);
    button = button_number;
    scope = binding_scope;
    if (!has_slots(value)) {
        const char *text = char_or_text_of(value);
        if (!text) return;
        action = plain_action(text, false);
        if (!action) {
            action = MOUSE_ACTION_FUNCTION;
            set_binding_function(function, text);
        }
        return;
    }
    const char *func = char_or_text_of(KelGetAttr(value, "func"));
    set_binding_function(function, func);
    const char *type = char_or_text_of(KelGetAttr(value, "type"));
    if (!type) return;
    // The earlier menu is deleted before the new one is loaded. When loading fails, the menu is
    // null and the action 0, so a menu action never stands without a menu.
    auto take_menu = [&](std::uint32_t menu_action) {
        WindowMenu::Delete(menu);
        menu = binding_menu(*this, value);
        action = menu ? menu_action : 0;
    };
    if (std::strcmp(type, "func") == 0) {
        action = func ? MOUSE_ACTION_FUNCTION : 0;
    } else if (std::strcmp(type, "popmenu") == 0) {
        take_menu(MOUSE_ACTION_POPUP_MENU);
    } else if (std::strcmp(type, "menu") == 0) {
        take_menu(MOUSE_ACTION_MENU);
        const char *name = char_or_text_of(KelGetAttr(value, "name"));
        // A title from the menu's own definition wins; the binding's name only fills an empty one.
        if (menu && name && menu->title.empty()) menu->title = name;
    } else if (std::uint32_t named = plain_action(type, true)) {
        action = named;
        set_binding_text(preFunction, char_or_text_of(KelGetAttr(value, "pre_func")));
    } else if (std::strcmp(type, "help") == 0) {
        const char *help = char_or_text_of(KelGetAttr(value, "help"));
        set_binding_text(helpText, help);
        // Help without a text leaves no action, just as type "func" does without a function.
        action = help ? MOUSE_ACTION_HELP : 0;
    }
}
