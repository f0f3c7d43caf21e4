// Calls on an id of several levels go to the folder its first level binds to, with the rest.
#pragma once

#include "platform/shell/shell_folder.h"

#include <memory>

template <class Call>
HRESULT ask_inner_folder(ShellFolder &folder, const ItemIdList &id, Call call) {
    std::shared_ptr<ShellFolder> inner;
    const HRESULT bound = folder.BindToObject(id.first(), inner);
    if (FAILED(bound)) return bound;
    return call(*inner, id.rest());
}

// The answer of CompareIDs for an order.
inline HRESULT compare_answer(int order) {
    return HRESULT(std::uint16_t(std::int16_t(order < 0 ? -1 : order > 0 ? 1 : 0)));
}
