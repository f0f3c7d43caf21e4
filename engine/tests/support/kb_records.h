// A knowledge base's record read back whole, for the tests to compare.
#pragma once

#include "kelmem.h"
#include "unib.h"

#include <string>

// The data of a key's record, or "<none>".
inline std::string record_data(KnowledgeBase *kb, const std::string &key) {
    std::size_t n = 0;
    void *record = kb_read_record(kb, key.c_str(), &n);
    if (!record) return "<none>";
    std::string data(static_cast<char *>(record), n);
    kel_free(record);
    return data;
}
