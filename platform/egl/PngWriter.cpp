#include "platform/egl/PngWriter.h"

#include <png.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Common/AtomicFile.h"

namespace Nuzo {

namespace {

using NuzoCommon::AtomicFileWriter;

// What the encoder reports back past libpng's longjmp.
struct EncodeState {
    AtomicFileWriter* file;
    std::string pngError = "out of memory";
};

// libpng reports fatal errors by longjmp; keep its message for ours.
void OnPngError(png_structp png, png_const_charp message) {
    static_cast<EncodeState*>(png_get_error_ptr(png))->pngError = message;
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// The writer keeps the first failure's reason; the encoder only stops.
void WriteToFile(png_structp png, png_bytep data, png_size_t size) {
    auto* state = static_cast<EncodeState*>(png_get_io_ptr(png));
    if (!state->file->Write(data, size)) png_error(png, "write failed");
}

void FlushNothing(png_structp) {}

// Everything that touches libpng's jump buffer lives here, with no C++
// objects whose destructors a longjmp would skip.
bool EncodeTo(EncodeState* state, CapturedFrame const& frame, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, state, OnPngError, OnPngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, state, WriteToFile, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The mode a file the user makes gets: 0666 less the process's umask, read
// where reading it changes nothing (setting it to read it would touch the
// files other threads create meanwhile).
mode_t UserFileMode() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    return 0644;
}

} // namespace

bool PngWriter::Write(std::string const& path, CapturedFrame const& frame, std::string& error) {
    const std::size_t expectedBytes =
        static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4;
    if (frame.width <= 0 || frame.height <= 0 || frame.rgba.size() != expectedBytes) {
        error = "cannot write " + path + ": frame of " + std::to_string(frame.width) + "x" +
                std::to_string(frame.height) + " with " + std::to_string(frame.rgba.size()) + " bytes";
        return false;
    }
    // A fresh temporary file beside the target, renamed over it once whole:
    // whatever stands at either name (a pipe, a link, an old shot) is
    // neither waited on nor written through.
    AtomicFileWriter file;
    if (!file.Open(path, UserFileMode())) {
        error = "cannot write " + path + ": " + file.Failure().Reason();
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(frame.height));
    for (int y = 0; y < frame.height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(frame.PixelAt(0, y));
    EncodeState state{&file};
    const bool encoded = EncodeTo(&state, frame, rows.data());
    if (!encoded && file.Failure().error == 0) {
        error = "cannot write " + path + ": " + state.pngError;
        return false;
    }
    if (!encoded || !file.Commit()) {
        error = "cannot write " + path + ": " + file.Failure().Reason();
        return false;
    }
    return true;
}

} // namespace Nuzo
