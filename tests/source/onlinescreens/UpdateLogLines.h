#pragma once
// The lines a screen's update step wrote to the log of the Documents folder
// with the text (the login screen's polling reports this way). The game
// runs in the test: the log is flushed first, as the game flushes it only
// at the start of its next update, and a line of this one may still wait
// in the stream's buffer.

#include <fstream>
#include <string>

#include "NuzoAppFramework/log/QokLogger.h"

namespace ZrTest {

inline int UpdateLogLines(const std::string& documentsDir, const std::string& text) {
    Nuzo::QokLogger::Flush();
    std::ifstream in(documentsDir + "/L1_QokLog.txt");
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(" Update ") != std::string::npos && line.find("- " + text) != std::string::npos) ++count;
    return count;
}

} // namespace ZrTest
