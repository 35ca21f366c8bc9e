#pragma once
// The drawing of each kind of art, one function per kind, grouped by file:
// gems (GemArt.cpp), controls (WidgetArt.cpp), effects (EffectArt.cpp) and
// figures and text (FigureArt.cpp). SpriteArt picks one per catalogue row.

#include "tools/assetgen/atlas/ArtCanvas.h"

namespace AssetGen {

// A gem's own silhouette (no fill), radius r around (cx, cy); each colour has
// its own shape so colours never need to be told apart by hue alone.
void GemShapePath(cairo_t* cr, int colour, double cx, double cy, double r);

void DrawGem(const Cel& cel);
void DrawGemShrink(const Cel& cel);
void DrawGemGlow(const Cel& cel);
void DrawStarGem(const Cel& cel);
void DrawPuck(const Cel& cel);
void DrawShard(const Cel& cel);

void DrawPill(const Cel& cel);
void DrawRing(const Cel& cel);
void DrawButton(const Cel& cel);
void DrawDisc(const Cel& cel);
void DrawBoost(const Cel& cel);
void DrawCheck(const Cel& cel);
void DrawArrow(const Cel& cel);
void DrawBar(const Cel& cel);
void DrawPanel(const Cel& cel);
void DrawCard(const Cel& cel);
void DrawMedal(const Cel& cel);

void DrawStarBurst(const Cel& cel);
void DrawGlow(const Cel& cel);
void DrawSparkle(const Cel& cel);
void DrawExplosion(const Cel& cel);
void DrawFireRing(const Cel& cel);
void DrawBlackHole(const Cel& cel);
void DrawSmoke(const Cel& cel);
void DrawFlame(const Cel& cel);
void DrawThrobber(const Cel& cel);
void DrawLaser(const Cel& cel);
void DrawLightning(const Cel& cel);
void DrawSunburst(const Cel& cel);

void DrawCreature(const Cel& cel);
void DrawLogo(const Cel& cel);
void DrawText(const Cel& cel);
void DrawScene(const Cel& cel);
void DrawCoin(const Cel& cel);
void DrawCoinTray(const Cel& cel);
void DrawChest(const Cel& cel);
void DrawGrid(const Cel& cel);

} // namespace AssetGen
