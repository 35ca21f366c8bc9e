#pragma once
// Loads the groups "Atlases" and "Main" of a manifest the manager has read
// and fills the resource globals after each, as the loading thread does
// (without its progress count): the check that a bundle gives the game every
// identifier it asks for.

#include <functional>
#include <string>

namespace Nuzo {

class ResourceManager;

// Empty when both groups loaded and every global was filled; otherwise the
// manager's error text. betweenGroups runs after the atlas sheets are filled
// and before "Main" loads: where the game cuts the sheets into the
// sub-images that fonts of "Main" take as their layers.
std::string LoadGameResources(ResourceManager& manager, const std::function<void()>& betweenGroups = {});

} // namespace Nuzo
