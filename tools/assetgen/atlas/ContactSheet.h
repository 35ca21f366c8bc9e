#pragma once
// Contact sheets for people, for checking the art by eye (the game never
// reads them): all six atlas sheets on one PNG, each over a checkerboard (so
// transparency shows), with every sub-image outlined and named; and a set of
// the game's screenshots side by side, each with its name under it.

#include <string>
#include <vector>

namespace AssetGen {

[[nodiscard]] bool WriteContactSheet(const std::string& path, std::string& error);

struct NamedPicture {
    std::string name;
    std::string pngPath;
};

// The pictures in rows of at most `columns`, in the given order, each cell as
// large as the largest picture. False with an error naming the file that
// cannot be read or written.
[[nodiscard]] bool WriteScreenSheet(const std::string& path, const std::vector<NamedPicture>& pictures, int columns,
                                    std::string& error);

} // namespace AssetGen
