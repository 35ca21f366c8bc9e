#include "AtlasResources/AtlasResources.h"

#include <algorithm>

#include "NuzoAppFramework/graphics/AnimInfo.h"
#include "Resources/Resources.h"

namespace Nuzo {

std::vector<Image*> gAtlasChildTextures;

namespace {

Image* CutRow(Image* sheet, const UNPACK_INFO& row) {
    Image* image = new Image(sheet, row.x, row.y, row.w, row.h);
    image->mNumRows = row.rows;
    image->mNumCols = row.cols;
    if (row.animType != 0) {
        image->mAnimInfo = new AnimInfo();
        image->mAnimInfo->mAnimType = row.animType;
        image->mAnimInfo->mFrameDelay = row.frameDelay;
        image->mAnimInfo->Compute(std::max(row.rows, row.cols), row.beginDelay, row.endDelay);
    }
    image->mName = row.name;
    return image;
}

// Sub-images share their sheets' textures and own nothing in GL, so they can
// be deleted at exit after the GL context is gone.
struct ReleaseAtExit {
    ~ReleaseAtExit() { ReleaseAtlasChildImages(); }
} gReleaseAtExit;

} // namespace

// A missing sheet still gives its sub-images (without a texture, so they
// show nothing useful but never crash), so no screen meets a null image.
void ExtractAtlasChildImages(Image* sheet, const UNPACK_INFO* rows, int count) {
    if (rows == nullptr)
        return;
    for (int i = 0; i < count; ++i) {
        Image* image = CutRow(sheet, rows[i]);
        gAtlasChildTextures.push_back(image);
        *rows[i].target = image;
    }
}

Image* GetImageInAtlasById(int id) {
    if (id >= kFirstAtlasImageId && id < kFirstAtlasImageId + kAtlasImageCount)
        return *gAtlasImageSlots[id - kFirstAtlasImageId];
    return GetImageById(id);
}

void ReleaseAtlasChildImages() {
    for (Image** slot : gAtlasImageSlots)
        *slot = nullptr;
    for (Image* image : gAtlasChildTextures)
        delete image;
    gAtlasChildTextures.clear();
}

} // namespace Nuzo
