#pragma once
// Reference screenshots for tests: a captured frame is compared with the PNG
// of the same name under a reference folder, within a tolerance per channel.
//
// The references are made by the tests themselves: with the environment
// variable ZR_UPDATE_GOLDEN set to 1 the frame is written as the new
// reference instead (and the check passes). Without it, a missing reference
// fails with a message that says how to make one. A frame that does not
// match is kept in the temporary folder, and the message says where.

#include <string>

#include "platform/egl/CapturedFrame.h"

namespace ZrTest {

class GoldenPng {
public:
    // Reads an RGBA PNG; false with error set when it cannot be read.
    [[nodiscard]] static bool Read(const std::string& path, Nuzo::CapturedFrame& frame, std::string& error);

    // Empty when the frame matches the reference within the tolerance (or
    // has just been written as the reference); otherwise what differs.
    static std::string Check(const Nuzo::CapturedFrame& frame, const std::string& referencePath, int tolerance);

    // The first pixel differing by more than the tolerance, as text; empty
    // when none does. Frames of different sizes differ.
    static std::string FirstDifference(const Nuzo::CapturedFrame& actual, const Nuzo::CapturedFrame& expected,
                                       int tolerance);

    static bool UpdateRequested();

private:
    // Writes a mismatching frame to the temporary folder; says where, for
    // the failure message.
    static std::string KeepFailedPicture(const Nuzo::CapturedFrame& frame, const std::string& referencePath);
};

} // namespace ZrTest
