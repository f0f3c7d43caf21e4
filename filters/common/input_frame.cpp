// The exports every reader shares; they reach the format through the reader's own calls.
#include "filters/common/input_plugin.h"

#include "dataio/io_file.h"
#include "filters/common/string_table.h"

#include <cstring>
#include <iterator>
#include <new>

namespace filters {

// Shared by the whole reader: PVDLerror_string looks up the text for the code held here, so a
// later failure replaces an earlier one.
std::int32_t lastError = 0;

namespace {

const StringEntry frame_entries[] = {
    {kLangEnglish, 1, "Cannot open file."},
    {kLangEnglish, 2, "Error reading from file."},
    {kLangEnglish, 3, "Unable to allocate memory for image."},
    {kLangEnglish, 4, "Invalid image handle."},
};

} // namespace

const StringTable kFrameStrings = {frame_entries, std::size(frame_entries)};

// Builds the record and a separate block for its name; a null name becomes an empty one. The size
// must cover at least a RecordHead. When either block cannot be had, both are released and 0 is
// returned, but the stream is left to the caller.
MemHandle new_record(std::size_t size, std::uint32_t flags, const char *name, CIOParent *stream) {
    const std::size_t name_length = name ? std::strlen(name) : 0;
    MemHandle rec = mem_alloc(flags | kMemZeroInit, size);
    MemHandle name_block = mem_alloc(kMemMoveable | kMemZeroInit, name_length + 1);
    auto *head = static_cast<RecordHead *>(mem_lock(rec));
    auto *text = static_cast<char *>(mem_lock(name_block));
    if (!head || !text) {
        mem_free(rec);
        mem_free(name_block);
        return 0;
    }
    // The terminating zero comes from the zeroed block, which is one byte longer than the name.
    if (name_length) std::memcpy(text, name, name_length);
    mem_unlock(name_block);
    head->fileNameBlock = name_block;
    head->stream = stream;
    head->state = kStateOpen;
    head->tag = kRecordTag;
    mem_unlock(rec);
    return rec;
}

// The caller chooses the state that a failed open leaves behind.
std::int32_t open_by_name(RecordHead &head, std::uint32_t share, std::int32_t failed_state) {
    // The name stays locked while the stream reads it.
    LockedBlock<const char> name(head.fileNameBlock, 1);
    if (head.stream && name && head.stream->Open(name.get(), kGenericRead, share)) {
        head.state = kStateOpen;
        return kOk;
    }
    head.state = failed_state;
    return fail(kErrOpen, kCannotOpen);
}

// The state guards the stream: a record that is not open is just marked closed, so calling this
// twice closes the stream once.
void close_stream(RecordHead &head) {
    if (head.state == kStateOpen && head.stream) head.stream->Close();
    head.state = kStateClosed;
}

// The record owns its stream and its name block. Both fields are cleared, so that nothing points
// at freed memory.
void free_head(RecordHead &head) {
    delete head.stream;
    head.stream = nullptr;
    if (mem_is_valid(head.fileNameBlock)) mem_free(head.fileNameBlock);
    head.fileNameBlock = 0;
}

} // namespace filters

using namespace filters;

PLUGIN_API std::int32_t PVDLset_ext(std::int32_t, const char *) {
    return kOk;
}

PLUGIN_API std::int32_t PVDLrender() {
    return 0;
}

PLUGIN_API std::int32_t PVDLescape() {
    return kNoEscape;
}

PLUGIN_API std::int32_t WEP() {
    return 1;
}

PLUGIN_API std::int32_t PVDLverify_img(const unsigned char *header, std::int32_t file) {
    // The stream lives only for this call, so the format's check must not keep its address.
    CIOFile stream;
    if (!stream.Attach(file)) return fail(kErrOpen, kCannotOpen);
    return PVDLnew_verify_img(header, &stream);
}

PLUGIN_API std::int32_t PVDLinit_image(const char *name, MemHandle *out, std::int32_t file,
                                       std::int32_t offset, std::int32_t value) {
    auto *stream = new (std::nothrow) CIOFile;
    if (!stream) return fail(kErrMemory, kNoMemory);
    if (!stream->Attach(file)) {
        delete stream;
        return fail(kErrOpen, kCannotOpen);
    }
    // The stream is handed over here and is not deleted afterwards, whatever the call returns.
    return PVDLnew_init_image(name, out, stream, offset, value);
}

// An invalid file handle means closing the record and letting the reader open it again by itself.
// Otherwise the handle is attached to the record's stream, unless the record is already open, in
// which case the handle is not used.
PLUGIN_API std::int32_t PVDLopen(MemHandle h, std::int32_t file) {
    if (file == kInvalidFileHandle) {
        const std::int32_t r = PVDLclose_keep(h);
        if (r != kOk) return r;
        return PVDLnew_open(h);
    }
    {
        // The lock ends with this scope, before the reader's own open call works on the record.
        LockedBlock<RecordHead> head(h);
        if (!head || head->tag != kRecordTag) return fail(kErrHandle, kBadHandle);
        if (head->state != kStateOpen) {
            // Only a file stream can take a file handle; another kind, or none, marks the record
            // as failed.
            auto *file_stream = dynamic_cast<CIOFile *>(head->stream);
            if (file_stream && file_stream->Attach(file)) {
                head->state = kStateOpen;
            } else {
                head->state = kStateFailed;
                return fail(kErrOpen, kCannotOpen);
            }
        }
    }
    return PVDLnew_open(h);
}

PLUGIN_API std::int32_t PVDLerror_string(char *buffer, std::int32_t size) {
    load_string(static_cast<std::uint32_t>(lastError), buffer, size);
    return kOk;
}

PLUGIN_API const char *PVDLget_ver() {
    return plugin_version();
}

PLUGIN_API std::int32_t PVDLFilterType() {
    return plugin_filter_type();
}

PLUGIN_API std::int32_t PVDLimg_name(MemHandle h, MemHandle *out) {
    LockedBlock<RecordHead> head(h);
    if (!head || head->tag != kRecordTag) {
        if (out) *out = 0;
        return fail(kErrHandle, kBadHandle);
    }
    // This is the record's own block and not a copy, so it is gone once free_head has run.
    if (out) *out = head->fileNameBlock;
    return kOk;
}
