#pragma once
// The atlas images of the seven gem colours: the spinning gem (a row of ten
// 40 x 40 cels) and its vanishing (six cels). Null for any other colour
// number, such as the hyper cube's 10.

namespace Nuzo {

class Image;

Image* GemImage(int color);
Image* GemShrinkImage(int color);

} // namespace Nuzo
