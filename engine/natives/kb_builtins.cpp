// The built-ins of frames and knowledge-base records, bound by name at engine start.
#include "builtin.h"
#include "kbcode.h"
#include "slot_lookup.h"
#include "threads.h"

namespace {

// No length goes to register_builtin_run, so the row of two null pointers marks the end and new
// rows belong above it.
const BuiltinEntry kb_builtins_one_argument[] = {
    {"load_frame", native_address(bi_load_frame)},
    {"set_reference_path", native_address(bi_set_reference_path)},
    {"get_source", native_address(bi_get_source)},
    {"delete_object", native_address(bi_delete_object)},
    {"delete_object_thread", native_address(bi_delete_object_thread)},
    {"save_object_thread", native_address(bi_save_object_thread)},
    {"save_procedure_thread", native_address(bi_save_procedure_thread)},
    {nullptr, nullptr},
};

} // namespace

void register_knowledge_base_builtins() {
    // The one count passed here covers the whole table, so a built-in with another number of
    // arguments needs its own table and call.
    register_builtin_run(kb_builtins_one_argument, 1);
}
