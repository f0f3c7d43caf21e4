#include "image/filter_lists.h"

#include "imaging/imaging_calls.h"

#include <cstdint>

namespace {

std::string import_list, export_list;

std::string read_filter_list(std::int32_t written) {
    const std::int32_t length = Imaging().filterList(written, nullptr, 0);
    if (length <= 0) return {};
    std::string list(std::size_t(length), '\0');
    if (Imaging().filterList(written, list.data(), length) != length) return {};
    return list;
}

} // namespace

void ReadImageFilterLists() {
    import_list = read_filter_list(0);
    export_list = read_filter_list(1);
}

const std::string &ImageImportFilterList() {
    return import_list;
}

const std::string &ImageExportFilterList() {
    return export_list;
}
