// Text entry points of the drawing context. Glyphs are drawn and measured by
// the context's font; a context without a font draws no text and measures
// every string as 0 pixels wide. The font part supplies the drawing bodies.
#include "NuzoAppFramework/graphics/Graphics.h"

namespace Nuzo {

void Graphics::DrawString(wchar_t const* /*s*/, int /*x*/, int /*y*/) {}

void Graphics::DrawString(std::wstring const& s, int x, int y) { DrawString(s.c_str(), x, y); }

int Graphics::StringWidth(wchar_t const* /*s*/) { return 0; }

int Graphics::WriteString(std::wstring const& /*s*/, int /*x*/, int /*y*/, int /*width*/, int /*justification*/,
                          bool /*draw*/, int /*offset*/, int /*length*/, int /*oldColor*/) {
    return 0;
}

} // namespace Nuzo
