// The input is the bytes of an item id list. What FromBytes takes must walk to its terminator,
// keep its bytes, and come apart into its first id and the rest and back.
#include "platform/shell/item_id_list.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto list = ItemIdList::FromBytes({data, size});
    if (!list) return 0;
    if (list->size() > size || std::memcmp(list->data(), data, list->size()) != 0) std::abort();
    std::size_t levels = 0;
    for (ItemIdList rest = *list; !rest.empty(); rest = rest.rest()) {
        if (!ItemNameFitsKind(rest.kind(), rest.name())) std::abort();
        ++levels;
    }
    if (levels != list->depth()) std::abort();
    if (!list->empty()) {
        ItemIdList joined = list->first();
        joined.append(list->rest());
        if (!(joined == *list)) std::abort();
        ItemIdList parent = list->parent();
        parent.append(list->last());
        if (!(parent == *list)) std::abort();
    }
    return 0;
}
