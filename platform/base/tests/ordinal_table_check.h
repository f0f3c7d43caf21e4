// For the tests of libraries bound by ordinal: reads the ordinal table the way the program's
// loader does (the library that holds `any_export` opened by its path, the table found by
// name) and checks that it lists exactly `ordinals`, in ordinal order, each row's function
// being the export of that name.
#pragma once

#include "platform/base/ordinal_export.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

inline void expect_ordinal_table(void *any_export, const char *table_name,
                                 const std::map<std::uint32_t, std::string> &ordinals) {
    Dl_info info;
    ASSERT_NE(dladdr(any_export, &info), 0);
    void *lib = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(lib, nullptr) << info.dli_fname;
    using TableFn = const OrdinalExport *(*)(std::uint32_t *);
    auto table_fn = reinterpret_cast<TableFn>(dlsym(lib, table_name));
    ASSERT_NE(table_fn, nullptr) << table_name;
    std::uint32_t count = 0;
    const OrdinalExport *table = table_fn(&count);
    EXPECT_EQ(count, ordinals.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        auto it = ordinals.find(table[i].ordinal);
        ASSERT_NE(it, ordinals.end()) << table[i].ordinal;
        EXPECT_EQ(it->second, table[i].name);
        EXPECT_EQ(dlsym(lib, table[i].name), table[i].function) << table[i].name;
        if (i > 0) {
            EXPECT_LT(table[i - 1].ordinal, table[i].ordinal);
        }
    }
    dlclose(lib);
}
