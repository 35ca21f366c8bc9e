#pragma once
// The framework message dialog as far as the application base uses it: an
// id, a result, the modal switch, the texts it was made with and a preferred
// height for placing it. The game shows its own dialogs instead, so this one
// draws nothing of its own.

#include <string>

#include "NuzoAppFramework/widgets/Widget.h"

namespace Nuzo {

class Image;

class Dialog : public Widget {
public:
    Dialog(Image* componentImage, Image* buttonComponentImage, int id, bool isModal, std::wstring const& header,
           std::wstring const& lines, std::wstring const& footer, int buttonMode);

    // The height the dialog wants at the given width.
    virtual int GetPreferredHeight(int width);
    virtual bool IsModal();

    Image* mComponentImage;
    Image* mButtonComponentImage;
    int mId;
    // -1 while the dialog has no result.
    int mResult = -1;
    bool mIsModal;
    std::wstring mHeader;
    std::wstring mLines;
    std::wstring mFooter;
    int mButtonMode;
};

} // namespace Nuzo
