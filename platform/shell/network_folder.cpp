#include "file_system_folder.h"
#include "inner_folder.h"
#include "namespace_folders.h"
#include "shell_paths.h"

#include "platform/shell/shell_drives.h"

#include <algorithm>

namespace {

// The remote drives with the host and share their sources name.
struct RemoteShare {
    ShellDrive drive;
    std::string host, share;
};

std::vector<RemoteShare> remote_shares() {
    std::vector<RemoteShare> shares;
    for (const ShellDrive &drive : shell_drives()) {
        RemoteShare share{drive, {}, {}};
        if (drive.type == DRIVE_REMOTE && RemoteSourceParts(drive.source, share.host, share.share))
            shares.push_back(std::move(share));
    }
    return shares;
}

bool find_share(const std::string &host, std::string_view root, RemoteShare &found) {
    for (RemoteShare &share : remote_shares())
        if (share.host == host && share.drive.root == root) {
            found = std::move(share);
            return true;
        }
    return false;
}

bool host_exists(std::string_view host) {
    const std::vector<RemoteShare> shares = remote_shares();
    return std::any_of(shares.begin(), shares.end(),
                       [&](const RemoteShare &share) { return share.host == host; });
}

} // namespace

HRESULT NetworkFolder::EnumObjects(std::uint32_t flags, std::vector<ItemIdList> &ids) {
    if (!(flags & SHCONTF_FOLDERS)) return S_OK;
    std::vector<std::string> hosts;
    for (const RemoteShare &share : remote_shares())
        if (std::find(hosts.begin(), hosts.end(), share.host) == hosts.end())
            hosts.push_back(share.host);
    for (const std::string &host : hosts)
        ids.push_back(ItemIdList::Single(ItemKind::Host, host));
    return S_OK;
}

HRESULT NetworkFolder::GetAttributesOf(const ItemIdList &id, std::uint32_t &attributes) {
    if (id.nested()) return inner_attributes_of(*this, id, attributes);
    if (id.empty()) {
        attributes &= SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
        return S_OK;
    }
    if (id.kind() != ItemKind::Host || !host_exists(id.name())) return E_INVALIDARG;
    attributes &= SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
    return S_OK;
}

HRESULT NetworkFolder::GetDisplayNameOf(const ItemIdList &id, std::uint32_t flags, QString &name) {
    if (id.nested()) return inner_display_name_of(*this, id, flags, name);
    const bool parsing = flags & SHGDN_FORPARSING;
    if (id.empty()) {
        name = parsing ? QString::fromLatin1(NETWORK_PARSING_NAME) : QStringLiteral("Network");
        return S_OK;
    }
    if (id.kind() != ItemKind::Host) return E_INVALIDARG;
    // A computer's full parsing name has the two leading slashes of a network path.
    const bool full = parsing && !(flags & SHGDN_INFOLDER);
    name = (full ? QStringLiteral("//") : QString()) + qstring_of(id.name());
    return S_OK;
}

HRESULT NetworkFolder::ParseDisplayName(const QString &name, ItemIdList &id) {
    std::string text = name.toStdString();
    if (text.rfind("//", 0) == 0) text.erase(0, 2);
    const std::size_t slash = text.find('/');
    const std::string host = text.substr(0, slash);
    if (!ItemNameFitsKind(ItemKind::Host, host) || !host_exists(host))
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    ItemIdList parsed = ItemIdList::Single(ItemKind::Host, host);
    if (slash != std::string::npos && text.find_first_not_of('/', slash) != std::string::npos) {
        ItemIdList below;
        const HRESULT found =
            NetworkHostFolder(host).ParseDisplayName(qstring_of(text.substr(slash + 1)), below);
        if (FAILED(found)) return found;
        parsed.append(below);
    }
    id = std::move(parsed);
    return S_OK;
}

HRESULT NetworkFolder::BindToObject(const ItemIdList &id, std::shared_ptr<ShellFolder> &folder) {
    if (id.empty() || id.kind() != ItemKind::Host || !host_exists(id.name())) return E_INVALIDARG;
    auto host = std::make_shared<NetworkHostFolder>(std::string(id.name()));
    return bind_below(std::move(host), id, folder);
}

HRESULT NetworkFolder::SetNameOf(const ItemIdList &id, const QString &name, std::uint32_t flags,
                                 ItemIdList *renamed) {
    if (!id.nested()) return E_FAIL; // computers keep their names
    return inner_set_name_of(*this, id, name, flags, renamed);
}

NetworkHostFolder::NetworkHostFolder(std::string host) : host_(std::move(host)) {}

HRESULT NetworkHostFolder::EnumObjects(std::uint32_t flags, std::vector<ItemIdList> &ids) {
    if (!(flags & SHCONTF_FOLDERS)) return S_OK;
    for (const RemoteShare &share : remote_shares())
        if (share.host == host_)
            ids.push_back(ItemIdList::Single(ItemKind::Drive, share.drive.root));
    return S_OK;
}

HRESULT NetworkHostFolder::GetAttributesOf(const ItemIdList &id, std::uint32_t &attributes) {
    if (id.nested()) return inner_attributes_of(*this, id, attributes);
    if (id.empty()) {
        attributes &= SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
        return S_OK;
    }
    RemoteShare share;
    if (id.kind() != ItemKind::Drive || !find_share(host_, id.name(), share)) return E_INVALIDARG;
    std::uint32_t has = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR |
                        SFGAO_HASPROPSHEET | SFGAO_DROPTARGET | SFGAO_SHARE;
    if ((attributes & SFGAO_HASSUBFOLDER) && has_sub_folder(share.drive.root))
        has |= SFGAO_HASSUBFOLDER;
    attributes &= has;
    return S_OK;
}

HRESULT NetworkHostFolder::GetDisplayNameOf(const ItemIdList &id, std::uint32_t flags,
                                            QString &name) {
    if (id.nested()) return inner_display_name_of(*this, id, flags, name);
    if (id.empty()) {
        name = (flags & SHGDN_FORPARSING) && !(flags & SHGDN_INFOLDER)
                   ? QStringLiteral("//") + qstring_of(host_)
                   : qstring_of(host_);
        return S_OK;
    }
    RemoteShare share;
    if (id.kind() != ItemKind::Drive || !find_share(host_, id.name(), share)) return E_INVALIDARG;
    // The share's full parsing name is where it is mounted, so what lies in it has real paths.
    const bool full = (flags & SHGDN_FORPARSING) && !(flags & SHGDN_INFOLDER);
    name = qstring_of(full ? share.drive.root : share.share);
    return S_OK;
}

HRESULT NetworkHostFolder::ParseDisplayName(const QString &name, ItemIdList &id) {
    const std::string text = name.toStdString();
    const std::size_t slash = text.find('/');
    const std::string share_name = text.substr(0, slash);
    for (const RemoteShare &share : remote_shares()) {
        if (share.host != host_ || share.share != share_name) continue;
        ItemIdList parsed = ItemIdList::Single(ItemKind::Drive, share.drive.root);
        if (slash != std::string::npos && text.find_first_not_of('/', slash) != std::string::npos) {
            ItemIdList levels;
            const HRESULT found =
                ParseRelativePath(share.drive.root, std::string_view(text).substr(slash), levels);
            if (FAILED(found)) return found;
            parsed.append(levels);
        }
        id = std::move(parsed);
        return S_OK;
    }
    return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
}

HRESULT NetworkHostFolder::BindToObject(const ItemIdList &id,
                                        std::shared_ptr<ShellFolder> &folder) {
    RemoteShare share;
    if (id.empty() || id.kind() != ItemKind::Drive || !find_share(host_, id.name(), share))
        return E_INVALIDARG;
    auto root = std::make_shared<FileSystemFolder>(share.drive.root);
    return bind_below(std::move(root), id, folder);
}

HRESULT NetworkHostFolder::SetNameOf(const ItemIdList &id, const QString &name, std::uint32_t flags,
                                     ItemIdList *renamed) {
    if (!id.nested()) return E_FAIL; // shares keep their names
    return inner_set_name_of(*this, id, name, flags, renamed);
}
