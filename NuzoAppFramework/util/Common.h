#pragma once
// The Nuzo string, number, conversion, random and path utilities in one
// include.

#include "NuzoAppFramework/util/NumberParsing.h"
#include "NuzoAppFramework/util/NuzoString.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "NuzoAppFramework/util/Rand.h"
#include "NuzoAppFramework/util/StringCase.h"
#include "NuzoAppFramework/util/StringConversion.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "NuzoAppFramework/util/XmlEntities.h"
