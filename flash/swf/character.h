// Base of every dictionary object. A character draws itself through the graphic device under
// a matrix and an optional colour transform; kinds it does not make sense for keep the
// defaults, which draw nothing.
#pragma once

#include "geometry.h"

#include <cstdint>
#include <string>

namespace swf {

class GraphicDevice;
struct DisplayEntry;
struct Program;

enum class CharKind : int {
    Shape = 0,
    Text = 1,
    Font = 2,
    Sound = 3,
    Bitmap = 4,
    Sprite = 5,
    Button = 6,
    SpriteDef = 7,
    TextField = 8,
};

const char *kind_name(CharKind kind);

// What a draw request carries besides the device.
struct DrawArgs {
    Matrix matrix;
    const Cxform *cxform = nullptr;
    bool clip = false;
    int ratio = -1;
    DisplayEntry *entry = nullptr; // the display-list entry being drawn, when there is one
};

class Character {
public:
    Character(uint16_t id, CharKind kind) : id_(id), kind_(kind) {}
    virtual ~Character() = default;
    Character(const Character &) = delete;
    Character &operator=(const Character &) = delete;

    uint16_t id() const { return id_; }
    CharKind kind() const { return kind_; }
    const std::string &name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // Returns whether anything changed on screen.
    virtual bool draw(GraphicDevice &dev, const DrawArgs &args);
    // Collects the covered area through the device's region callback.
    virtual void get_region(GraphicDevice &dev, const DrawArgs &args);
    virtual void reset(Program &timeline) {}
    virtual Box bounds(const DisplayEntry *entry) const { return Box{}; }

private:
    uint16_t id_;
    CharKind kind_;
    std::string name_;
};

} // namespace swf
