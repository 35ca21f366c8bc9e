#pragma once
// The one vertex batch of the process. Drawing code queues triangles (or
// lines) here and the batch reaches GL in a single glDrawArrays only when
// something forces it: another primitive, texture, blend mode, filter or
// target, a full batch, or the end of the frame.
//
// Positions are 16-bit fixed point in 1/16 units (-2048 <= x < 2048, larger
// values wrap); texture coordinates are u * 2048 - 32768 in 16 bits. GL
// decodes both through the matrices that InitializeContext and the target
// set-up install. Colours live in a second array that is filled only once a
// batch mixes colours: a single-colour batch draws with one glColor4ub.
//
// All of it is guarded by GraphicsCritSect; these functions take no lock,
// their callers hold it.

#include <cstdint>

namespace Nuzo {

// One batch entry: position and texture coordinate in fixed point.
struct BatchVertex {
    int16_t x;
    int16_t y;
    int16_t u;
    int16_t v;
};

constexpr int kMaxBatchVertices = 8096;

extern BatchVertex Vertices[kMaxBatchVertices];
extern uint32_t VertexColors[kMaxBatchVertices];
extern int VertexCount;
// Entries of VertexColors in use; 0 means the whole batch has GlobalColor.
extern int ColorsCount;
extern uint32_t GlobalColor;
// GL primitive of the batch; -1 = none.
extern int CurrentPrimitive;

// Appends one vertex; colour is premultiplied and packed with red in the
// lowest byte. The caller has made room with BeginPrimitive.
void AddVertex(float x, float y, unsigned colour, float u, float v);

// Makes room for count vertices of a GL primitive, flushing when the batch
// holds another primitive or would overflow.
void BeginPrimitive(int count, unsigned primitive);

// Draws and empties the batch.
void FlushGraphics();

// Draws the batch and waits until GL has drawn everything queued. Used where
// the drawing target changes: a driver that draws on threads of its own (Mesa's
// llvmpipe) starts the next target's drawing in a second queue while the first
// is still being drawn, and that queue keeps the blocks of the frame it last
// held until it is needed again, which may be never: the heavy frames of a
// level change stayed held, about 1.3 MB for the rest of the game.
void LandQueuedDrawing();

} // namespace Nuzo
