// A device bitmap of a named pack bitmap ("module::name") or of an image container's picture
// ("ImageContainer " and its number), as menu items show them.
#pragma once

#include <memory>

class Bitmap;

class CMeroImage {
public:
    explicit CMeroImage(const char *name);
    virtual ~CMeroImage() = default;
    CMeroImage(const CMeroImage &) = delete;
    CMeroImage &operator=(const CMeroImage &) = delete;

    // True when the name gave a bitmap.
    virtual bool IsValid() const { return bitmap_ != nullptr; }
    Bitmap *GetBitmap() const { return bitmap_.get(); }

private:
    std::shared_ptr<Bitmap> bitmap_;
};
