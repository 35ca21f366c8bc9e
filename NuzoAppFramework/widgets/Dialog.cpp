#include "NuzoAppFramework/widgets/Dialog.h"

namespace Nuzo {

Dialog::Dialog(Image* componentImage, Image* buttonComponentImage, int id, bool isModal, std::wstring const& header,
               std::wstring const& lines, std::wstring const& footer, int buttonMode)
    : mComponentImage(componentImage), mButtonComponentImage(buttonComponentImage), mId(id), mIsModal(isModal),
      mHeader(header), mLines(lines), mFooter(footer), mButtonMode(buttonMode) {}

// Without a font or component images there is nothing to make room for.
int Dialog::GetPreferredHeight(int) { return 0; }

bool Dialog::IsModal() { return mIsModal; }

} // namespace Nuzo
