/*
 * Keeps two independent stacks, devices and files, whose entries are allocated on push and freed
 * on pop. Levels count from 1, so index 0 stands for nothing open. Attributes live in slots chosen
 * by the current device level, and marks form a third stack of level numbers that pushing and
 * popping devices leaves alone.
 */
#include "device_stack.h"

#include "errcodes.h"
#include "history.h"
#include "kelmem.h"

namespace {

// Attribute slots and marks cover every level the device stack can reach.
DeviceEntry *devices[device_stack_capacity + 1];
FileEntry *files[device_stack_capacity + 1];
Symbol *attributes_a[device_stack_capacity + 1];
Symbol *attributes_b[device_stack_capacity + 1];
int marks[device_stack_capacity];
int device_count = 0;
int file_count = 0;
int mark_count = 0;
DeviceCloser closer = nullptr;

template <typename Entry> Entry *new_entry() {
    return static_cast<Entry *>(kel_alloc(sizeof(Entry)));
}

} // namespace

void reset_device_tables() {
    while (device_count > 0)
        pop_device();
    // Going through pop_file lets the installed closer close each handle still open.
    while (file_count > 0)
        pop_file();
    for (int i = 0; i <= device_stack_capacity; ++i)
        attributes_a[i] = attributes_b[i] = nil_symbol();
    mark_count = 0;
}

DeviceEntry *push_device(DeviceRecord *device, int mode) {
    // Index 256 is the last slot of the arrays, so a push at a count of 256 has no place to go.
    if (device_count >= device_stack_capacity)
        report_fatal_error(nil_symbol(), nil_symbol(), ERR_DEVICE_STACK_FULL);
    DeviceEntry *e = new_entry<DeviceEntry>();
    *e = {device, mode};
    devices[++device_count] = e;
    return e;
}

void pop_device() {
    if (device_count == 0) return;
    // Only the entry is freed, not the DeviceRecord it points to.
    kel_free(devices[device_count]);
    devices[device_count--] = nullptr;
}

DeviceEntry *top_device() {
    return device_count ? devices[device_count] : nullptr;
}
int device_level() {
    return device_count;
}
DeviceEntry *device_at_level(int level) {
    return level >= 1 && level <= device_count ? devices[level] : nullptr;
}

void set_device_closer(DeviceCloser c) {
    closer = c;
}

FileEntry *push_file(void *handle, int kind) {
    if (file_count >= device_stack_capacity)
        report_fatal_error(nil_symbol(), nil_symbol(), ERR_DEVICE_STACK_FULL);
    FileEntry *e = new_entry<FileEntry>();
    *e = {handle, kind};
    files[++file_count] = e;
    return e;
}

void pop_file() {
    if (file_count == 0) return;
    FileEntry *e = files[file_count];
    // The closer sees the entry while it is still on the stack; a handle already set to null is
    // skipped.
    if (e->handle && closer) closer(e);
    e->handle = nullptr;
    kel_free(e);
    files[file_count--] = nullptr;
}

FileEntry *top_file() {
    return file_count ? files[file_count] : nullptr;
}
int file_level() {
    return file_count;
}

// The second argument is ignored; with no device open the value goes to slot 0.
void set_attribute_a(Symbol *value, int) {
    attributes_a[device_count] = value;
}
void set_attribute_b(Symbol *value, int) {
    attributes_b[device_count] = value;
}
Symbol *get_attribute_a(int) {
    // A slot is null until the first reset or set, which is answered as the nil symbol.
    return attributes_a[device_count] ? attributes_a[device_count] : nil_symbol();
}
Symbol *get_attribute_b(int) {
    return attributes_b[device_count] ? attributes_b[device_count] : nil_symbol();
}

void mark_device_level() {
    // Marking a level twice stores two marks, and each needs its own unmark; a full list ignores
    // the call.
    if (mark_count < device_stack_capacity) marks[mark_count++] = device_count;
}

void unmark_device_level() {
    // Only the newest mark can go, and only while its level is the current one, so unmark before
    // popping the device.
    if (mark_count > 0 && marks[mark_count - 1] == device_count) --mark_count;
}

bool device_level_marked() {
    return mark_count > 0 && marks[mark_count - 1] == device_count;
}

bool any_device_level_marked() {
    return mark_count > 0;
}

// A mark set with no device open also gives 0; any_device_level_marked tells the two cases apart.
int newest_device_mark() {
    return mark_count > 0 ? marks[mark_count - 1] : 0;
}

bool device_level_has_mark(int level) {
    for (int i = 0; i < mark_count; ++i)
        if (marks[i] == level) return true;
    return false;
}
