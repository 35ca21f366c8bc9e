#pragma once
// The application's sharing manager is the online service's own.
#include "source/online/coins/ViralSharingManager.h"
