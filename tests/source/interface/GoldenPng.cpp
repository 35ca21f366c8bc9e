/*
 * Check drives the whole comparison: it either writes the frame out as the new reference, or
 * decodes the stored PNG with libpng and looks for the first pixel that is too far off. Results
 * travel as text, where an empty string means success, so a test can print what it gets back. Only
 * a mismatch also saves the drawn frame, and the path is added to the message. The class keeps no
 * state between calls.
 */
#include "tests/source/interface/GoldenPng.h"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "platform/egl/PngWriter.h"

namespace ZrTest {

bool GoldenPng::Read(const std::string& path, Nuzo::CapturedFrame& frame, std::string& error) {
    png_image image;
    // libpng's simplified reader expects a zeroed structure with the version filled in before the
    // first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read " + path + ": " + image.message;
        return false;
    }
    // Must be set between the two read calls: it makes libpng convert any PNG to four 8-bit
    // channels, and PNG_IMAGE_SIZE below depends on it.
    image.format = PNG_FORMAT_RGBA;
    frame.width = static_cast<int>(image.width);
    frame.height = static_cast<int>(image.height);
    frame.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 means tightly packed rows. If this fails, the frame already has its new
    // size but no usable pixels, so callers must go by the return value.
    if (!png_image_finish_read(&image, nullptr, frame.rgba.data(), 0, nullptr)) {
        error = "cannot decode " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

std::string GoldenPng::FirstDifference(const Nuzo::CapturedFrame& actual, const Nuzo::CapturedFrame& expected,
                                       int tolerance) {
    // Comes first because the loops use the actual frame's bounds to index both frames.
    if (actual.width != expected.width || actual.height != expected.height)
        return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + ", reference " +
               std::to_string(expected.width) + "x" + std::to_string(expected.height);
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const std::uint8_t* got = actual.PixelAt(x, y);
            const std::uint8_t* want = expected.PixelAt(x, y);
            for (int channel = 0; channel < 4; ++channel) {
                // The limit is inclusive and applies to each channel, alpha too: with a tolerance
                // of 2, 100 against 102 passes and 100 against 103 is reported.
                if (std::abs(int(got[channel]) - int(want[channel])) <= tolerance)
                    continue;
                auto rgba = [](const std::uint8_t* p) {
                    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) +
                           ", " + std::to_string(p[3]) + ")";
                };
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + rgba(got) +
                       ", reference " + rgba(want);
            }
        }
    }
    return {};
}

// A mismatch that shows up only on a busy CI machine cannot be redrawn at
// will: the picture drawn is kept in the temporary folder for a look.
std::string GoldenPng::KeepFailedPicture(const Nuzo::CapturedFrame& frame, const std::string& referencePath) {
    // Errors here are not reported on their own; an unusable folder shows up as a failed write
    // below.
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ignored) / "zr-golden-failures";
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path reference(referencePath);
    // For example, golden/alert/open.png in process 4711 becomes alert-4711-open.png, so test
    // processes running side by side do not overwrite each other's pictures.
    const std::filesystem::path kept =
        folder / (reference.parent_path().filename().string() + "-" + std::to_string(::getpid()) + "-" +
                  reference.filename().string());
    std::string error;
    if (!Nuzo::PngWriter::Write(kept.string(), frame, error))
        return " (the picture drawn could not be kept: " + error + ")";
    return " (the picture drawn: " + kept.string() + ")";
}

bool GoldenPng::UpdateRequested() {
    const char* value = std::getenv("ZR_UPDATE_GOLDEN");
    // Only the exact value 1 counts; an empty value, 0 or true leaves the comparison on.
    return value != nullptr && std::strcmp(value, "1") == 0;
}

std::string GoldenPng::Check(const Nuzo::CapturedFrame& frame, const std::string& referencePath, int tolerance) {
    std::string error;
    if (UpdateRequested()) {
        // In this mode the old reference is not read and the tolerance plays no part.
        if (!Nuzo::PngWriter::Write(referencePath, frame, error))
            return "cannot write the reference: " + error;
        return {};
    }
    Nuzo::CapturedFrame reference;
    if (!Read(referencePath, reference, error))
        return error + " (run the test with ZR_UPDATE_GOLDEN=1 to make the reference)";
    const std::string difference = FirstDifference(frame, reference, tolerance);
    if (difference.empty())
        return {};
    return referencePath + ": " + difference + KeepFailedPicture(frame, referencePath);
}

} // namespace ZrTest
