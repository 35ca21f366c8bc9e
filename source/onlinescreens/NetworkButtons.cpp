/*
 * Sizes the buttons from their images and lets the login button change its identity. SetFace
 * changes identifier, images and size together, so a press reports the face on show. The position
 * stays while the width may change, so an owner that aligns the button by its width must move it
 * after each change.
 */
#include "source/onlinescreens/NetworkButtons.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "source/onlinescreens/ImageSize.h"

namespace Nuzo {

FacebookStatusButton::FacebookStatusButton(int id, ButtonListener* listener)
    : PodNetworkButton(id, IMAGE_REFRESH_BUTTON_UNSELECTED, IMAGE_REFRESH_BUTTON_SELECTED, listener) {
    Resize(0, 0, WidthOf(IMAGE_REFRESH_BUTTON_UNSELECTED), HeightOf(IMAGE_REFRESH_BUTTON_UNSELECTED));
    mAlpha = 1.0f;
}

FacebookButton::FacebookButton(ButtonListener* listener)
    : PodNetworkButton(kLoginId, IMAGE_LOGIN_UNSELECTED, IMAGE_LOGIN_SELECTED, listener) {
    SetupForLogin();
}

void FacebookButton::SetupForLogin() { SetFace(kLoginId, IMAGE_LOGIN_UNSELECTED, IMAGE_LOGIN_SELECTED); }

void FacebookButton::SetupForLogout() { SetFace(kLogoutId, IMAGE_LOGOUT_UNSELECTED, IMAGE_LOGOUT_SELECTED); }

void FacebookButton::SetFace(int id, Image* image, Image* pressed) {
    mId = id;
    mButtonImage = image;
    mPressedIcon = pressed;
    // The faces differ in size: the button takes the face's own.
    Resize(mX, mY, WidthOf(image), HeightOf(image));
    // A new face comes up enabled, even if the button was disabled under the old one.
    SetDisabled(false);
}

} // namespace Nuzo
