// Calls on an id of several levels go to the folder its first level binds to, with the rest.
#pragma once

#include "platform/shell/shell_folder.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>

template <class Call>
HRESULT ask_inner_folder(ShellFolder &folder, const ItemIdList &id, Call call) {
    std::shared_ptr<ShellFolder> inner;
    const HRESULT bound = folder.BindToObject(id.first(), inner);
    if (FAILED(bound)) return bound;
    return call(*inner, id.rest());
}

inline HRESULT inner_attributes_of(ShellFolder &folder, const ItemIdList &id,
                                   std::uint32_t &attributes) {
    return ask_inner_folder(folder, id, [&](ShellFolder &inner, const ItemIdList &rest) {
        return inner.GetAttributesOf(rest, attributes);
    });
}

inline HRESULT inner_display_name_of(ShellFolder &folder, const ItemIdList &id, std::uint32_t flags,
                                     QString &name) {
    return ask_inner_folder(folder, id, [&](ShellFolder &inner, const ItemIdList &rest) {
        return inner.GetDisplayNameOf(rest, flags, name);
    });
}

// The renamed id keeps the first level and takes the inner folder's new rest.
inline HRESULT inner_set_name_of(ShellFolder &folder, const ItemIdList &id, const QString &name,
                                 std::uint32_t flags, ItemIdList *renamed) {
    return ask_inner_folder(folder, id, [&](ShellFolder &inner, const ItemIdList &rest) {
        ItemIdList inner_renamed;
        const HRESULT r = inner.SetNameOf(rest, name, flags, &inner_renamed);
        if (SUCCEEDED(r) && renamed) {
            *renamed = id.first();
            renamed->append(inner_renamed);
        }
        return r;
    });
}

// The folder an id's first level binds to, or what the rest binds to inside it.
inline HRESULT bind_below(std::shared_ptr<ShellFolder> first, const ItemIdList &id,
                          std::shared_ptr<ShellFolder> &folder) {
    if (!id.nested()) {
        folder = std::move(first);
        return S_OK;
    }
    return first->BindToObject(id.rest(), folder);
}

// The answer of CompareIDs for an order.
inline HRESULT compare_answer(int order) {
    return HRESULT(std::uint16_t(std::int16_t(order < 0 ? -1 : order > 0 ? 1 : 0)));
}
