#pragma once
// Writes a captured frame as an 8-bit RGBA PNG, for screenshots. The file
// appears whole or not at all: the image goes to a fresh temporary file
// beside it (Common/AtomicFile.h) that is renamed over the target only once
// complete, so a pipe or a link at the name is replaced, never waited on or
// written through. The file gets the mode the user's umask gives.

#include <string>

#include "platform/egl/CapturedFrame.h"

namespace Nuzo {

class PngWriter {
public:
    // False with error set (naming the path) when the frame is malformed or
    // the file cannot be written; an existing file at path is then untouched.
    [[nodiscard]] static bool Write(std::string const& path, CapturedFrame const& frame, std::string& error);
};

} // namespace Nuzo
