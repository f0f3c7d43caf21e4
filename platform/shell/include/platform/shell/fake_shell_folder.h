// A shell folder in memory for tests: the items a test gives, every call written into a log,
// and the answer of GetDisplayNameOf chosen by the test.
#pragma once

#include "platform/shell/shell_folder.h"

#include <string>
#include <vector>

class FakeShellFolder : public ShellFolder {
public:
    struct Item {
        std::string name;
        std::uint32_t attributes = 0;        // SFGAO_FOLDER makes a folder id
        QString parsingName;                 // SHGDN_FORPARSING; the name when empty
        std::shared_ptr<ShellFolder> folder; // what BindToObject gives
    };

    HRESULT EnumObjects(std::uint32_t flags, std::vector<ItemIdList> &ids) override;
    HRESULT GetAttributesOf(const ItemIdList &id, std::uint32_t &attributes) override;
    HRESULT GetDisplayNameOf(const ItemIdList &id, std::uint32_t flags, QString &name) override;
    HRESULT ParseDisplayName(const QString &name, ItemIdList &id) override;
    HRESULT BindToObject(const ItemIdList &id, std::shared_ptr<ShellFolder> &folder) override;
    HRESULT SetNameOf(const ItemIdList &id, const QString &name, std::uint32_t flags,
                      ItemIdList *renamed) override;

    // The id of an item by its name.
    ItemIdList IdOf(const std::string &name) const;

    std::vector<Item> items;
    HRESULT displayNameAnswer = S_OK; // a success other than S_OK gives no name
    std::vector<std::string> calls;   // "EnumObjects", "ParseDisplayName <name>", ...

private:
    Item *find(const ItemIdList &id);
};
