#pragma once
// The abstract font belongs to the drawing context, which lays text out with
// it; the font library builds the concrete fonts on it.
#include "NuzoAppFramework/graphics/Font.h"
