#pragma once
// Loads the groups "Atlases" and "Main" of a manifest the manager has read
// and fills the resource globals after each, as the loading thread does
// (without its progress count and atlas cutting): the check that a bundle
// gives the game every identifier it asks for.

#include <string>

namespace Nuzo {

class ResourceManager;

// Empty when both groups loaded and every global was filled; otherwise the
// manager's error text.
std::string LoadGameResources(ResourceManager& manager);

} // namespace Nuzo
