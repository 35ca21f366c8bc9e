// Loads arbitrary bytes as a binary font file (".dat") and as a font
// descriptor (".txt"), then measures text with whatever loaded. Glyph sheets
// are blank images of a fixed size, so descriptors can cut glyphs from them.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "NuzoAppFramework/fonts/FontImageLoader.h"
#include "NuzoAppFramework/fonts/ImageFont.h"
#include "NuzoAppFramework/graphics/Image.h"

namespace {

// The process id keeps fuzzers running in parallel from overwriting each other's files.
std::string FuzzFontPath(const char* extension) {
    return std::string(P_tmpdir) + "/zr-fuzz-font-" + std::to_string(getpid()) + extension;
}

// Empty input still truncates the file, so no bytes of the previous input remain. If the file
// can't be opened, the run goes on with whatever is at the path.
void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

// Called whether or not the font loaded, so measuring must also cope with an empty or partly read
// font.
void Measure(Nuzo::ImageFont& font) {
    (void)font.StringWidth(L"AV a\x00E9\x10041 Z");
    (void)font.CharWidthKern(L'V', L'A');
    font.AddTag("bold");
    // One point above the default, so the second measurement uses a size and a tag that the first
    // did not.
    font.SetPointSize(font.GetDefaultPointSize() + 1);
    (void)font.StringWidth(L"AVAV");
    (void)font.GetDefine(L"A");
    // The duplicate is owned here and is measured while the original still exists.
    std::unique_ptr<Nuzo::Font> copy(font.Duplicate());
    (void)copy->GetLineSpacing();
    (void)copy->GetDescent();
}

// Must run before the first font is built, since it replaces the image loader that descriptors
// use.
void Setup() {
    static const std::shared_ptr<Nuzo::Image> sheet = [] {
        auto image = std::make_shared<Nuzo::Image>();
        image->mWidth = 64;
        image->mHeight = 32;
        return image;
    }();
    // Ignores both the application and the requested name: each request gets the same 64 by 32
    // sheet, and no image file is opened.
    Nuzo::SetFontImageLoader([](Nuzo::NuzoAppBase*, const std::string&) { return Nuzo::FontSheetRef(sheet); });
    static const std::string binaryPath = FuzzFontPath(".dat");
    static const std::string descriptorPath = FuzzFontPath(".txt");
    // Registered after both path strings are constructed, so it runs before they are destroyed at
    // exit. They are static so that this lambda can use them without a capture.
    std::atexit([] {
        std::remove(binaryPath.c_str());
        std::remove(descriptorPath.c_str());
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression runs Setup once, on the first input, and not again for later ones.
    static const bool ready = (Setup(), true);
    (void)ready;
    for (const char* extension : {".dat", ".txt"}) {
        const std::string path = FuzzFontPath(extension);
        WriteFile(path, data, size);
        // There is no application object, so the font is given a null one.
        Nuzo::ImageFont font(static_cast<Nuzo::NuzoAppBase*>(nullptr), path);
        Measure(font);
    }
    return 0;
}
