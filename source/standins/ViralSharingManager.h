#pragma once
// Rare-gem share offers arriving as launch URLs. Until sharing exists no
// offer is taken, so a launch URL never reaches a parser.

namespace Nuzo {

class ViralSharingManager {
public:
    bool HandleOpenURLRequest(const char*) { return false; }
    // No offer is ever taken, so there is none to hand out (0) and no rare
    // gem of a shared offer to forget.
    int GetRareGemOffer(int&, bool) { return 0; }
    void ClearRareGemUsedInGame() {}
};

} // namespace Nuzo
