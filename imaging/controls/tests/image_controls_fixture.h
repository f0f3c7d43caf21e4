// Image fields on a form with the imaging and effects libraries bound, pictures written as
// BMP files into a folder of the test's own that the file search finds them in, and a clock
// the test sets.
#pragma once

#include "field_control_support.h"
#include "image_view_fixture.h"

#include "image/image_seams.h"
#include "imaging/controls/image_field.h"
#include "imaging/controls/picture_placement.h"
#include "imaging/controls/transition_player.h"
#include "records/cpr_field.h"
#include "testing/temp_folder.h"

#include "engine/kelgen.h"
#include "engine/symbol_types.h"

#include <QImage>

#include <filesystem>
#include <functional>
#include <string>

namespace image_controls_test {

inline std::uint32_t &test_clock() {
    static std::uint32_t now = 0;
    return now;
}

// The picture files of the running test.
inline std::string &picture_folder() {
    static std::string folder;
    return folder;
}

inline std::string find_test_picture(const char *name) {
    const std::string path = picture_folder() + "/" + name;
    return std::filesystem::exists(path) ? path : std::string();
}

class ImageFieldTest : public FieldControlTest {
protected:
    void SetUp() override {
        FieldControlTest::SetUp();
        bind_image_libraries();
        RegisterImageFieldControls();
        picture_folder() = folder.path().string();
        ImageSeams().findImageFile = find_test_picture;
        SetTransitionClock([] { return test_clock(); });
        test_clock() = 1000;
    }
    void TearDown() override {
        FieldControlTest::TearDown();
        SetTransitionClock(nullptr);
        ImageSeams().findImageFile = nullptr;
    }
    // A picture file of one colour, or of colour(x, y) (0xRRGGBB).
    std::string write_picture(const char *name, int width, int height,
                              const std::function<QRgb(int, int)> &colour) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, colour(x, y) | 0xFF000000u);
        image.save(QString::fromStdString(folder.file(name)), "BMP");
        return name;
    }
    std::string write_plain(const char *name, int width, int height, QRgb colour) {
        return write_picture(name, width, height, [colour](int, int) { return colour; });
    }
    // An image field with its slots, created at (x, y) on the form.
    CPR_FIELD *image_field(std::int32_t subtype,
                           std::initializer_list<std::pair<const char *, Symbol *>> slots,
                           int x = 10, int y = 10, int width = 200, int height = 100) {
        CPR_FIELD *field = new_field(FIELD_IMAGE, "", x, y, width, height);
        field->object = field_object(("if_field_" + std::to_string(++serial)).c_str(), slots);
        field->objectNumber = field->object->number;
        field->subtype = subtype;
        field->borderStyle = 1;
        field->box->background = 0xFFFFFF;
        field->CreateControlOfType(form.get(), x, y, width, 0);
        return field;
    }
    static CImage *control_of(CPR_FIELD *field) {
        return dynamic_cast<CImage *>(FieldControl::Of(field->control));
    }
    static int send(CPR_FIELD *field, const std::string &text) {
        Symbol *value = make_char(text.c_str());
        const int result = control_of(field)->HandleMessage(value);
        free_value(value);
        return result;
    }
    // What the control shows after a paint.
    static QImage shown(CPR_FIELD *field) {
        return field->control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    testing_support::TempFolder folder{"imgctl"};
    int serial = 0;
};

// A script variable's text, an int in decimal; "<none>" when there is no such variable.
inline std::string variable_text(const char *name) {
    Symbol *v = find_variable(name);
    if (v == nil_symbol()) return "<none>";
    if (value_type(v) == TYPE_INT) return std::to_string(value_int(v));
    const char *text = value_text(v);
    return text ? text : "";
}

inline QRgb rgb_at(const QImage &image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFFu;
}

} // namespace image_controls_test
