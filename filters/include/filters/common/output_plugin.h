// The output plug-in interface: the exports both writers have, the registration record and
// error callback, the write-handle head and the helpers the writers share. Each writer
// defines PVXDLbegin_write, PVXDLwrite_block and PVXDLend_write.
#pragma once

#include "dataio/io_parent.h"
#include "filters/common/dib_header.h"
#include "filters/common/locked_block.h"
#include "filters/common/plugin_api.h"
#include "filters/common/progress.h"
#include "filters/common/stream_io.h"

#include <cstdint>

namespace filters {

using ErrorCallback = std::int32_t (*)(void *instance, std::int32_t error, const char *module,
                                       const char *file);

struct RegistrationRecord {
    std::uint32_t filterType;
    ErrorCallback callback;
};

// Writer error ids.
constexpr std::int32_t kWErrOpen = 1;
constexpr std::int32_t kWErrHeader = 2;
constexpr std::int32_t kWErrWrite = 3;
constexpr std::int32_t kWErrColours = 4;
constexpr std::int32_t kWErrMemory = 5;

constexpr std::size_t kMaxWriteName = 291;

// The head of every write handle; `tag` tells the plug-in's own handles from other blocks.
struct WriteHead {
    char fileName[kMaxWriteName + 1];
    CIOParent *stream;
    std::uint32_t tag;
};

// Each writer's handle tag.
extern const std::uint32_t kWriteTag;

// The write handle behind h locked as T (which begins with a WriteHead), or empty.
template <class T> class LockedWrite : public LockedBlock<T> {
public:
    explicit LockedWrite(MemHandle h) : LockedBlock<T>(h) {
        if (*this && this->get()->head.tag != kWriteTag) this->release();
    }
};

// A new zero-filled write handle of `size` bytes for file `name` that owns `stream`. On
// failure, 0 with the error reported for `module`: an open error without a stream, a memory
// error (and the stream dropped) without memory.
MemHandle open_write_handle(std::size_t size, const char *module, const char *name,
                            CIOParent *stream);
// Releases a write handle: closes and deletes its stream and frees the block.
void release_write_handle(MemHandle h);

// Reports `error` for `file` through the registered callback, with `module` as module name.
void report_error(std::int32_t error, const char *module, const char *file);
// Closes and deletes a stream.
void drop_stream(CIOParent *&stream);

} // namespace filters

PLUGIN_API const char *PVXDLget_ext(filters::RegistrationRecord *record);
PLUGIN_API const char *PVXDLget_ver();
PLUGIN_API std::int32_t PVXDLFilterType();
PLUGIN_API std::int32_t WEP();

#define PVXDL_COMMON_ORDINALS                                                                      \
    PLUGIN_ORDINAL(1, PVXDLget_ext), PLUGIN_ORDINAL(2, PVXDLbegin_write),                          \
        PLUGIN_ORDINAL(3, PVXDLwrite_block), PLUGIN_ORDINAL(4, PVXDLend_write),                    \
        PLUGIN_ORDINAL(5, PVXDLget_ver), PLUGIN_ORDINAL(23, PVXDLFilterType),                      \
        PLUGIN_ORDINAL(100, WEP)
