/*
 * Builds a layer's character table from blank records that hold only their character, sorted at
 * the end because FindChar searches by halves.
 */
#include "NuzoAppFramework/fonts/FontLayer.h"

namespace Nuzo {

void FontLayer::SetLayerCharacterMap(const std::vector<std::wstring>& characters) {
    if (!mCharData.empty())
        return;
    bool hasSpace = false;
    mCharData.reserve(characters.size() + 1);
    for (const std::wstring& text : characters) {
        CharData record;
        // An empty text becomes character 0; of a longer one only the first element counts.
        record.mChar = text.empty() ? 0 : static_cast<uint16_t>(text[0]);
        hasSpace = hasSpace || record.mChar == L' ';
        mCharData.push_back(record);
    }
    if (!hasSpace) {
        CharData space;
        space.mChar = L' ';
        mCharData.push_back(space);
    }
    SortCharData(mCharData);
}

} // namespace Nuzo
