/*
 * Gives the writers their common frame: write handles that own a stream, error reports to the
 * host, and the shared exports. PVXDLget_ext stores the host's callback when it is given a record;
 * until then report_error does nothing. A handle from open_write_handle goes back through
 * release_write_handle, which closes and deletes the stream before freeing the memory.
 */
#include "filters/common/output_plugin.h"

#include "filters/common/string_table.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <iterator>

namespace filters {

namespace {

// PVXDLget_ext returns a pointer to this buffer, so its next call overwrites the text.
char format_buffer[512];
ErrorCallback error_callback = nullptr;

const StringEntry frame_entries[] = {
    {kLangEnglish, 1001, "0x2"},
    {kLangEnglish, 1002, "1.00"},
    {kLangEnglish, 1, "Unable to open file."},
    {kLangEnglish, 2, "Error writing export file header."},
    {kLangEnglish, 3, "Error writing export file."},
    {kLangEnglish, 5, "Unable to allocate mempry."},
};

// The module's load address stands for its instance handle.
void *module_instance() {
    Dl_info info{};
    return dladdr(reinterpret_cast<void *>(&report_error), &info) ? info.dli_fbase : nullptr;
}

} // namespace

const StringTable kFrameStrings = {frame_entries, std::size(frame_entries)};

void report_error(std::int32_t error, const char *module, const char *file) {
    if (error_callback) error_callback(module_instance(), error, module, file ? file : "");
}

void drop_stream(CIOParent *&stream) {
    if (!stream) return;
    stream->Close();
    delete stream;
    stream = nullptr;
}

// Takes over the stream, even on failure. The pointer comes by value, so the caller's copy is not
// cleared and must not be used after a 0.
MemHandle open_write_handle(std::size_t size, const char *module, const char *name,
                            CIOParent *stream) {
    if (!stream) {
        report_error(kWErrOpen, module, name);
        return 0;
    }
    MemHandle h = mem_alloc(kMemMoveable | kMemZeroInit, size);
    LockedBlock<WriteHead> head(h);
    if (!head) {
        mem_free(h);
        drop_stream(stream);
        report_error(kWErrMemory, module, name);
        return 0;
    }
    std::strncpy(head->fileName, name ? name : "", kMaxWriteName);
    head->stream = stream;
    head->tag = kWriteTag;
    return h;
}

void release_write_handle(MemHandle h) {
    {
        LockedBlock<WriteHead> head(h);
        // A handle without the write tag is left untouched, memory included.
        if (!head || head->tag != kWriteTag) return;
        drop_stream(head->stream);
    }
    mem_free(h);
}

} // namespace filters

using namespace filters;

PLUGIN_API const char *PVXDLget_ext(RegistrationRecord *record) {
    load_string(1003, format_buffer, sizeof format_buffer);
    if (record) {
        // Parsed as hexadecimal, and before the buffer is filled again below.
        record->filterType = static_cast<std::uint32_t>(std::strtoul(format_buffer, nullptr, 16));
        error_callback = record->callback;
    }
    load_string(1000, format_buffer, sizeof format_buffer);
    return format_buffer;
}

PLUGIN_API const char *PVXDLget_ver() {
    return plugin_version();
}

PLUGIN_API std::int32_t PVXDLFilterType() {
    return plugin_filter_type();
}

PLUGIN_API std::int32_t WEP() {
    return 1;
}
