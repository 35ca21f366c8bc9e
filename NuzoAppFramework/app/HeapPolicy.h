#pragma once
// How the C library's heap treats the application's large blocks.

namespace Nuzo {

// Blocks from this size up (image pixels, decoded files, the renderer's
// texture copies) are mapped one by one and given back to the system when
// freed, for the whole run. The C library otherwise raises this size to
// that of the largest mapped block freed so far, so after the first
// backdrop's pixels are freed the next ones come from the heap, where each
// level change leaves holes the heap never returns: memory rose in steps
// with every new level over long play.
inline constexpr int kMappedBlockBytes = 128 * 1024;

// Fixes the size above once for the process; safe to call again.
void KeepLargeBlocksMapped();

// Returns the heap's free pages to the system. For after a burst that is over
// (a level change): the GL driver's blocks for its heavy frames are freed
// below blocks that stay (the code it compiled meanwhile), and the heap keeps
// such free space resident otherwise, about 2 MB for the rest of the game.
void GiveBackFreeHeap();

} // namespace Nuzo
