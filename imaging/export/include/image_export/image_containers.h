// Image containers: numbered pictures the program holds in memory, which scripts make from
// pages, objects, files and file icons and show anywhere a picture name goes as
// "ImageContainer " and the number.
#pragma once

#include "platform/base/movable_memory.h"
#include "platform/gui/system_tables.h"

#include <cstdint>
#include <string>
#include <vector>

struct Symbol;
class DrawContext;

struct ImageContainerEntry {
    ImageContainerEntry() = default;
    explicit ImageContainerEntry(MemHandle dib) : picture(dib) {}
    ~ImageContainerEntry();
    ImageContainerEntry(const ImageContainerEntry &) = delete;
    ImageContainerEntry &operator=(const ImageContainerEntry &) = delete;
    // A new picture: the old one is freed, the transparency and the mask are cleared.
    void Replace(MemHandle dib);
    // An imaging handle over a copy of the picture, made on first use and kept with it.
    std::uint32_t ImageHandle();

    MemHandle picture = 0; // a packed bitmap, owned
    std::int32_t transparent = 0;
    ColorRef colour = 0;
    std::string maskName;
    std::uint32_t handle = 0; // owned
};

// The registry: a container's number is its slot; removed numbers are taken again first.
class ImageArray {
public:
    explicit ImageArray(int slots = 0) : slots_(std::size_t(slots), nullptr) {}
    virtual ~ImageArray();
    ImageArray(const ImageArray &) = delete;
    ImageArray &operator=(const ImageArray &) = delete;

    int Add(ImageContainerEntry *entry);
    int Append(ImageContainerEntry *entry);
    // Grows the array to take the number; an entry there already is destroyed.
    void SetAt(ImageContainerEntry *entry, int number);
    ImageContainerEntry *GetAt(int number) const;
    void RemoveAt(int number);
    bool IsValid(int number) const;
    int GetSize() const { return int(slots_.size()); }

private:
    std::vector<ImageContainerEntry *> slots_;
};

// Highest number a container may be given directly.
constexpr int MAX_IMAGE_CONTAINER = 4096;
constexpr int INITIAL_IMAGE_CONTAINER_SLOTS = 60;

// The program's registry, made with its empty slots on first use.
ImageArray &ImageContainerRegistry();
// A fresh registry (for tests: the state of a starting program).
void ResetImageContainers();
ImageContainerEntry *GetImageContainer(int number);
MemHandle GetImageContainerHandle(int number);
int AddImageContainerEntry(ImageContainerEntry *entry);
void SetImageContainerEntry(ImageContainerEntry *entry, int number);
bool IsImageContainer(int number);

// The picture as a new container: its number as an int value (a shared constant when asked),
// NOSYM when there is no picture.
Symbol *NewImageContainer(MemHandle picture, bool as_constant);
// The bitmap of a memory context as a new 24-bit container.
Symbol *NewImageContainerFromDC(DrawContext *memory, bool as_constant);
// The prefix and the number ("%03d" when padded), as engine text.
char *MakeNumberedName(const char *prefix, int number, bool padded);
// The icon the system shows for the file (size mode 2 large, 1 small) as a new container.
Symbol *MakeFileIconContainer(const char *path, int size_mode);

// Picture names of the form "ImageContainer n" find their container.
void InstallImageContainers();

// Built-ins, arguments last first.
Symbol *bi_ImageContainerCreate(Symbol *depth, Symbol *width, Symbol *object, Symbol *window);
Symbol *bi_ImageContainerRemove(Symbol *number);
Symbol *bi_ImageContainerExtract(Symbol *destination, Symbol *options, Symbol *number);
Symbol *bi_ImageContainerLoad(Symbol *options, Symbol *number, Symbol *source);
Symbol *bi_save_page_effect(Symbol *options, Symbol *window);
Symbol *bi_get_fileicon(Symbol *size, Symbol *file);
Symbol *bi_w_from_container(Symbol *container, Symbol *window);
