#include "tests/tour/TextLegibility.h"

#include "Common/CommonConversions.h"
#include "NuzoAppFramework/fonts/TextDrawWatch.h"
#include "tests/source/interface/TextContrast.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cwctype>

namespace ZrTour {
namespace {

// A pixel is the string's when keeping the string off changes a channel by
// more than this.
constexpr int kChangedThreshold = 16;
// A pixel of the string shows the text's own colour (the glyph fill, not
// its outline, shadow or glow) when no channel is further from it than this.
constexpr int kFillTolerance = 40;
// Fewer pixels than this: the string is not on the screen (clipped, faded
// out, drawn into a picture kept from before).
constexpr int kLeastPixels = 8;

struct Drawn {
    std::wstring text;
    Nuzo::Color color;
};

// Records the strings drawn in one frame and keeps one of them off.
class Watch : public Nuzo::TextDrawWatch {
public:
    Watch() { Nuzo::SetTextDrawWatch(this); }
    ~Watch() override { Nuzo::SetTextDrawWatch(nullptr); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // The next frame draws every string but the one at the index (-1: all).
    void Start(int keptOff) {
        mKeptOff = keptOff;
        mDrawn.clear();
    }
    bool Drawing(const std::wstring& text, const Nuzo::Color& color) override {
        const bool drawn = static_cast<int>(mDrawn.size()) != mKeptOff;
        mDrawn.push_back({text, color});
        return drawn;
    }
    const std::vector<Drawn>& DrawnStrings() const { return mDrawn; }

private:
    std::vector<Drawn> mDrawn;
    int mKeptOff = -1;
};

bool Blank(const Drawn& d) {
    return d.color.mAlpha == 0 ||
           std::all_of(d.text.begin(), d.text.end(), [](wchar_t c) { return std::iswspace(c) != 0; });
}

bool Changed(const uint8_t* p, const uint8_t* q) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - q[c]) > kChangedThreshold) return true;
    return false;
}

// The shown pixel is the text's colour laid over what lies behind it.
bool ShowsTheTextColour(const uint8_t* shown, const uint8_t* behind, const Nuzo::Color& color) {
    const double a = color.mAlpha / 255.0;
    const int channel[3] = {color.mRed, color.mGreen, color.mBlue};
    for (int c = 0; c < 3; ++c) {
        const double expected = channel[c] * a + behind[c] * (1 - a);
        if (std::abs(shown[c] - expected) > kFillTolerance) return false;
    }
    return true;
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The contrast of the string kept off in the frame "behind", or 0 when it
// shows no glyph fill.
ReadText Measure(const Drawn& d, const Nuzo::CapturedFrame& shown, const Nuzo::CapturedFrame& behind) {
    ReadText read{NuzoCommon::WStringToUTF8String(d.text), shown.width, shown.height, 0};
    std::vector<double> text, background;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const uint8_t* p = shown.PixelAt(x, y);
            const uint8_t* q = behind.PixelAt(x, y);
            if (!Changed(p, q) || !ShowsTheTextColour(p, q, d.color)) continue;
            text.push_back(ZrTest::Luminance(p));
            background.push_back(ZrTest::Luminance(q));
            read.x = std::min(read.x, x), read.y = std::min(read.y, y);
        }
    if (text.size() >= kLeastPixels) read.contrast = ZrTest::ContrastRatio(Median(text), Median(background));
    return read;
}

} // namespace

std::vector<ReadText> TextsHardToRead(const Redraw& redraw) {
    Watch watch;
    watch.Start(-1);
    const Nuzo::CapturedFrame shown = redraw();
    const std::vector<Drawn> drawn = watch.DrawnStrings();
    std::vector<ReadText> hard;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (Blank(drawn[i])) continue;
        watch.Start(static_cast<int>(i));
        const Nuzo::CapturedFrame behind = redraw();
        // The same strings in the same order, or the frame is not the same one.
        if (watch.DrawnStrings().size() != drawn.size()) continue;
        const ReadText read = Measure(drawn[i], shown, behind);
        if (read.contrast > 0 && read.contrast < ZrTest::kLegibleContrast) hard.push_back(read);
    }
    watch.Start(-1);
    redraw();
    return hard;
}

namespace {

// A text the check lets read below the legible contrast: on the screens
// whose stop names start with "screen", the texts matching "text" ('#'
// stands for a run of digits, commas and colons, '*' for any run).
struct LetPass {
    const char* screen;
    const char* text;
    const char* reason;
};

constexpr const char* kCycling =
    "its colour runs through every shade from black to near white as the game's updates count, so in some "
    "frames it matches whatever lies behind it";
constexpr const char* kTabFills =
    "the tab bar fills its cells green, lights the chosen one with additive yellow and lays a white sheen over "
    "the labels' upper half, all drawn by the game over our box: even on a black box the grey labels read "
    "at most 3.6:1 and the white one 3.5:1 under the sheen";

constexpr LetPass kLetPass[] = {
    {"", "last hurrah", kCycling},
    {"high scores", "RANK", kTabFills},
    {"high scores", "CLASSIC", kTabFills},
    {"high scores", "ACTION", kTabFills},
};

bool IsFigure(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ',' || c == ':'; }

bool Matches(const char* pattern, const char* text) {
    if (*pattern == '\0') return *text == '\0';
    if (*pattern == '*') return Matches(pattern + 1, text) || (*text != '\0' && Matches(pattern, text + 1));
    if (*pattern == '#') {
        if (!IsFigure(*text)) return false;
        do ++text;
        while (IsFigure(*text) && !Matches(pattern + 1, text));
        return Matches(pattern + 1, text);
    }
    return *pattern == *text && Matches(pattern + 1, text + 1);
}

} // namespace

const char* WhyLetPass(const std::string& screen, const std::string& text) {
    for (const LetPass& pass : kLetPass)
        if (screen.rfind(pass.screen, 0) == 0 && Matches(pass.text, text.c_str())) return pass.reason;
    return nullptr;
}

} // namespace ZrTour
