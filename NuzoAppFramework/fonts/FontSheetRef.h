#pragma once
// A layer's glyph sheet: either shared with every copy of the layer (the
// application's loader backs it with a counted shared image, so the sheet
// lives while any font holds it) or merely referred to (a legacy strip's
// image, owned by whoever handed it over).

#include <memory>

namespace Nuzo {

class Image;

class FontSheetRef {
public:
    FontSheetRef() = default;
    // Shares ownership of a loaded sheet.
    explicit FontSheetRef(std::shared_ptr<Image> shared) : mShared(std::move(shared)) {}
    // Refers to an image owned elsewhere, which must outlive the font.
    static FontSheetRef Unshared(Image* image) {
        FontSheetRef ref;
        ref.mUnshared = image;
        return ref;
    }

    operator Image*() const { return mUnshared != nullptr ? mUnshared : mShared.get(); }

private:
    std::shared_ptr<Image> mShared;
    Image* mUnshared = nullptr;
};

} // namespace Nuzo
