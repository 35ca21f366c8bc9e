#pragma once
// Rare-gem share offers arriving as launch URLs. Until sharing exists no
// offer is taken, so a launch URL never reaches a parser.

namespace Nuzo {

class ViralSharingManager {
public:
    bool HandleOpenURLRequest(const char*) { return false; }
};

} // namespace Nuzo
