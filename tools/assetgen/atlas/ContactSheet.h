#pragma once
// A contact sheet for people: all six atlas sheets on one PNG, each over a
// checkerboard (so transparency shows), with every sub-image outlined and
// named. For checking the art by eye; the game never reads it.

#include <string>

namespace AssetGen {

[[nodiscard]] bool WriteContactSheet(const std::string& path, std::string& error);

} // namespace AssetGen
