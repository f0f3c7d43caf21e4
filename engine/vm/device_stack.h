// Output device stacks: the open devices, the open files and terminal windows, per-level
// attribute slots and the end-of-file marks of device levels. The device records are the
// forms module's; here they are opaque.
#pragma once

#include "symbol_types.h"

constexpr int device_stack_capacity = 256;

struct DeviceRecord;

struct DeviceEntry {
    DeviceRecord *device;
    int mode; // 257 to, 258 from, 259 new, or a device-specific word
};

struct FileEntry {
    void *handle; // file or terminal window; NULL once closed
    int kind;     // 304 screen, 305 report, 307 dialog, 306 script menu
};

// Empties both stacks, the marks and the attribute slots.
void reset_device_tables();
DeviceEntry *push_device(DeviceRecord *device, int mode);
void pop_device();
DeviceEntry *top_device();
int device_level();
// The entry at a level (1 is the bottom), or none.
DeviceEntry *device_at_level(int level);

// Closes a file entry's handle; installed by the forms module.
using DeviceCloser = void (*)(FileEntry *entry);
void set_device_closer(DeviceCloser closer);
FileEntry *push_file(void *handle, int kind);
void pop_file();
FileEntry *top_file();
int file_level();

void set_attribute_a(Symbol *value, int kind);
void set_attribute_b(Symbol *value, int kind);
Symbol *get_attribute_a(int kind);
Symbol *get_attribute_b(int kind);

void mark_device_level();
void unmark_device_level();
bool device_level_marked();
bool any_device_level_marked();
// The newest mark's level (0 when none), and whether a level carries a mark.
int newest_device_mark();
bool device_level_has_mark(int level);
