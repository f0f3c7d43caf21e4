#include "fields/field_drop_block.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/symbol_types.h"
#include "platform/gui/dropped_files.h"

#include "platform/gui/message_ids.h"
#include "platform/gui/window.h"
#include "platform/gui/window_handles.h"

#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t DROPPED_PATH_LIMIT = 1009;
constexpr const char *ACCEPTS_FILES_PROPERTY = "tessary_accepts_files";

void drop_put_word(unsigned char *at, std::uint32_t word) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(word >> (8 * i));
}

std::uint32_t drop_get_word(const unsigned char *at) {
    std::uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
        word = (word << 8) | at[i];
    return word;
}
} // namespace

MemHandle MakeFieldDropBlock(const std::string &text, QPoint point) {
    if (text.size() > kMemMaxBlockSize - FIELD_DROP_HEADER - 1) return 0;
    MemHandle block = mem_alloc(kMemMoveable | kMemZeroInit, text.size() + FIELD_DROP_HEADER + 1);
    auto *bytes = static_cast<unsigned char *>(mem_lock(block));
    if (!bytes) {
        mem_free(block);
        return 0;
    }
    drop_put_word(bytes + 4, std::uint32_t(std::int32_t(point.x())));
    drop_put_word(bytes + 8, std::uint32_t(std::int32_t(point.y())));
    std::memcpy(bytes + FIELD_DROP_HEADER, text.data(), text.size());
    mem_unlock(block);
    return block;
}

std::optional<FieldDrop> ReadFieldDropBlock(MemHandle block) {
    const std::size_t size = mem_size(block);
    if (size < FIELD_DROP_HEADER + 1) return std::nullopt;
    const auto *bytes = static_cast<const unsigned char *>(mem_lock(block));
    if (!bytes) return std::nullopt;
    std::optional<FieldDrop> drop;
    const void *end = std::memchr(bytes + FIELD_DROP_HEADER, 0, size - FIELD_DROP_HEADER);
    if (drop_get_word(bytes) == 0 && end) {
        const int x = int(std::int32_t(drop_get_word(bytes + 4)));
        const int y = int(std::int32_t(drop_get_word(bytes + 8)));
        drop = FieldDrop{QPoint(x, y), reinterpret_cast<const char *>(bytes + FIELD_DROP_HEADER)};
    }
    mem_unlock(block);
    return drop;
}

void DragAcceptFiles(QWidget *window, bool accept) {
    if (window) window->setProperty(ACCEPTS_FILES_PROPERTY, accept);
}

bool AcceptsDroppedFiles(const QWidget *window) {
    return window && window->property(ACCEPTS_FILES_PROPERTY).toBool();
}

bool PostFieldDrop(QWidget *window, const std::string &text, QPoint client_point) {
    WindowHandle target = window ? handle_of(window) : 0;
    if (!target || !AcceptsDroppedFiles(window)) return false;
    MemHandle block = MakeFieldDropBlock(text, client_point);
    if (!block) return false;
    if (PostMessage(target, WM_DROPFILES, WParam(block), 0)) return true;
    mem_free(block);
    return false;
}

void PassDropToProcedure(MemHandle block, Symbol *procedure, Symbol *object) {
    std::string event, text;
    if (std::optional<FieldDrop> drop = ReadFieldDropBlock(block)) {
        event = "field drop";
        text = drop->text;
    } else if (DragQueryFileCount(block) > 0) {
        event = "file drop";
        text = DragQueryFile(block, 0).substr(0, DROPPED_PATH_LIMIT);
    }
    DragFinish(block);
    if (event.empty() || !procedure) return;
    Symbol *answer = CallScriptProcedure(3, procedure, object ? object : MUSYM,
                                         make_char(event.c_str()), make_char(text.c_str()));
    free_value(answer);
}
