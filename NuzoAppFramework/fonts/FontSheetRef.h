#pragma once
// STAND-IN for SharedImageRef (NuzoAppFramework/images/SharedImage.h) until
// the shared-image part builds: a layer's glyph sheet, either shared with
// every copy of the layer or merely referred to (a legacy strip's image,
// owned by whoever handed it over). Replace the type with SharedImageRef and
// the loader's result with the application's GetSharedImage.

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
