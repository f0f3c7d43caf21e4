// Emptying a record: its number stays valid with length 0.
#include "vlfile.h"

int vl_truncate(VlFile *h, std::uint32_t record) {
    return vl_write(h, record, nullptr, 0);
}
