// The input plug-in interface: the exports every reader has, the common head of its image
// record, the result codes and error ids, and the helpers the readers share. Each reader
// defines the format calls (PVDLnew_verify_img, PVDLnew_init_image, PVDLnew_open,
// PVDLclose_keep, PVDLclose_image, PVDLread_rows, PVDLset_row, PVDLbuildDIBhead, PVDLprint);
// the frame defines the rest over them.
#pragma once

#include "dataio/io_parent.h"
#include "filters/common/image_fields.h"
#include "filters/common/locked_block.h"
#include "filters/common/plugin_api.h"
#include "filters/common/progress.h"
#include "filters/common/stream_io.h"

#include <cstdint>

namespace filters {

// Results of the exports.
constexpr std::int32_t kOk = 1;
constexpr std::int32_t kBadData = 3;
constexpr std::int32_t kCannotOpen = 4;
constexpr std::int32_t kNoMemory = 6;
constexpr std::int32_t kBadHandle = 8;
constexpr std::int32_t kNoEscape = 9;

// Error ids common to the readers (ids of their texts).
constexpr std::int32_t kErrOpen = 1;
constexpr std::int32_t kErrRead = 2;
constexpr std::int32_t kErrMemory = 3;
constexpr std::int32_t kErrHandle = 4;

// Record states.
constexpr std::int32_t kStateClosed = 0;
constexpr std::int32_t kStateOpen = 1;
constexpr std::int32_t kStateFailed = 2;

// The head of every PVDLImageRecord. `tag` tells the plug-in's own records from other blocks.
struct RecordHead {
    MemHandle fileNameBlock;
    CIOParent *stream;
    std::int32_t state;
    std::uint32_t tag;
};

// The process-wide id of the last error.
extern std::int32_t lastError;
// Sets lastError and gives `result`, so failures read as one statement.
inline std::int32_t fail(std::int32_t error, std::int32_t result) {
    lastError = error;
    return result;
}

// Each plug-in's record tag.
extern const std::uint32_t kRecordTag;

// The record behind h locked as T (which begins with a RecordHead), or empty.
template <class T> class LockedRecord : public LockedBlock<T> {
public:
    explicit LockedRecord(MemHandle h) : LockedBlock<T>(h) {
        if (*this && this->get()->head.tag != kRecordTag) this->release();
    }
};

// A new zero-filled record of `size` bytes with its name block and stream; 0 without memory
// (the stream is then left to the caller).
MemHandle new_record(std::size_t size, std::uint32_t flags, const char *name, CIOParent *stream);
// Opens the record's stream by its stored name for reading with `share`; sets state 1, or
// `failed_state` with error 1 and gives 4.
std::int32_t open_by_name(RecordHead &head, std::uint32_t share, std::int32_t failed_state);
// Closes the stream when open and sets state 0.
void close_stream(RecordHead &head);
// Deletes the stream and frees the name block.
void free_head(RecordHead &head);

// Makes a record of T that owns `stream` and has `fill` (giving an export result) set it up.
// On failure `clear` releases what fill made, the stream is deleted and 0 is stored: every
// reader takes its stream over this one way.
template <class T, class Fill, class Clear>
std::int32_t open_record(const char *name, MemHandle *out, CIOParent *stream, std::uint32_t flags,
                         Fill fill, Clear clear) {
    if (out) *out = 0;
    if (!stream) return fail(kErrOpen, kCannotOpen);
    MemHandle h = new_record(sizeof(T), flags, name, stream);
    if (!h) {
        delete stream;
        return fail(kErrMemory, kNoMemory);
    }
    std::int32_t result;
    {
        LockedRecord<T> r(h);
        result = fill(*r);
        if (result != kOk) {
            clear(*r);
            free_head(r->head);
        }
    }
    if (result != kOk) {
        mem_free(h);
        return result;
    }
    if (out) *out = h;
    return kOk;
}

// Closes the stream and lets `clear` release what the record holds only while open; the
// record stays for a later open.
template <class T, class Clear> std::int32_t close_keep_record(MemHandle h, Clear clear) {
    LockedRecord<T> r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    close_stream(r->head);
    clear(*r);
    return kOk;
}
template <class T> std::int32_t close_keep_record(MemHandle h) {
    return close_keep_record<T>(h, [](T &) {});
}

// Closes the stream, lets `clear` release what the record owns, and frees the record.
template <class T, class Clear> std::int32_t close_record(MemHandle h, Clear clear) {
    {
        LockedRecord<T> r(h);
        if (!r) return fail(kErrHandle, kBadHandle);
        close_stream(r->head);
        clear(*r);
        free_head(r->head);
    }
    mem_free(h);
    return kOk;
}

} // namespace filters

using filters::ImageHandle;
using filters::PVDLProgressRecord;

PLUGIN_API std::int32_t PVDLset_ext(std::int32_t value, const char *extension);
PLUGIN_API std::int32_t PVDLinit_image(const char *name, MemHandle *out, std::int32_t file,
                                       std::int32_t offset, std::int32_t value);
PLUGIN_API std::int32_t PVDLclose_image(MemHandle h);
PLUGIN_API std::int32_t PVDLopen(MemHandle h, std::int32_t file);
PLUGIN_API std::int32_t PVDLclose_keep(MemHandle h);
PLUGIN_API std::int32_t PVDLread_rows(MemHandle h, unsigned char *destination, std::int32_t count,
                                      std::int32_t bytes_per_row, std::int32_t offset,
                                      PVDLProgressRecord *progress);
PLUGIN_API std::int32_t PVDLset_row(MemHandle h, std::int32_t row);
PLUGIN_API std::int32_t PVDLbuildDIBhead(MemHandle h, ImageHandle *image);
PLUGIN_API std::int32_t PVDLprint();
PLUGIN_API std::int32_t PVDLrender();
PLUGIN_API std::int32_t PVDLerror_string(char *buffer, std::int32_t size);
PLUGIN_API const char *PVDLget_ver();
PLUGIN_API std::int32_t PVDLimg_name(MemHandle h, MemHandle *out);
PLUGIN_API std::int32_t PVDLescape();
PLUGIN_API std::int32_t PVDLverify_img(const unsigned char *header, std::int32_t file);
PLUGIN_API std::int32_t PVDLFilterType();
PLUGIN_API std::int32_t PVDLnew_init_image(const char *name, MemHandle *out, CIOParent *stream,
                                           std::int32_t offset, std::int32_t value);
PLUGIN_API std::int32_t PVDLnew_open(MemHandle h);
PLUGIN_API std::int32_t PVDLnew_verify_img(const unsigned char *header, CIOParent *stream);
PLUGIN_API std::int32_t WEP();

// The ordinal table entries every reader has.
#define PVDL_COMMON_ORDINALS                                                                       \
    PLUGIN_ORDINAL(2, PVDLset_ext), PLUGIN_ORDINAL(3, PVDLinit_image),                             \
        PLUGIN_ORDINAL(4, PVDLclose_image), PLUGIN_ORDINAL(5, PVDLopen),                           \
        PLUGIN_ORDINAL(6, PVDLclose_keep), PLUGIN_ORDINAL(7, PVDLread_rows),                       \
        PLUGIN_ORDINAL(8, PVDLset_row), PLUGIN_ORDINAL(9, PVDLbuildDIBhead),                       \
        PLUGIN_ORDINAL(11, PVDLprint), PLUGIN_ORDINAL(13, PVDLrender),                             \
        PLUGIN_ORDINAL(14, PVDLerror_string), PLUGIN_ORDINAL(15, PVDLget_ver),                     \
        PLUGIN_ORDINAL(16, PVDLimg_name), PLUGIN_ORDINAL(18, PVDLescape),                          \
        PLUGIN_ORDINAL(22, PVDLverify_img), PLUGIN_ORDINAL(23, PVDLFilterType),                    \
        PLUGIN_ORDINAL(32, PVDLnew_init_image), PLUGIN_ORDINAL(33, PVDLnew_open),                  \
        PLUGIN_ORDINAL(34, PVDLnew_verify_img), PLUGIN_ORDINAL(100, WEP)
