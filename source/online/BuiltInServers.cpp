// The game servers a developer build can switch between, each with its own
// API key, all fixed when the program is built.

#include "source/online/FacebookInterface.h"
#include "source/online/OnlineBuildConfig.h"

namespace Nuzo {

const char* const FacebookInterface::kLiveServer = ZR_GAME_SERVER_URL;
const char* const FacebookInterface::kLiveApiKey = ZR_GAME_API_KEY;
const char* const FacebookInterface::kAlmostServer = ZR_ALMOST_SERVER_URL;
const char* const FacebookInterface::kAlmostApiKey = ZR_ALMOST_API_KEY;
const char* const FacebookInterface::kTestServer = ZR_TEST_SERVER_URL;
const char* const FacebookInterface::kTestApiKey = ZR_TEST_API_KEY;

} // namespace Nuzo
