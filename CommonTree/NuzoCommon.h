#pragma once
// The whole NuzoCommon set: conversions, the growing formatter, paths and
// whole-folder operations, and the global Sleep.

#include "Common/CommonConversions.h"
#include "Common/CommonFormat.h"
#include "Common/CommonPaths.h"
#include "Common/CommonSleep.h"
#include "CommonTree/DirectoryTree.h"
