#pragma once
// The lines a screen's update step wrote to the log of the Documents folder
// with the text (the login screen's polling reports this way).

#include <fstream>
#include <string>

namespace ZrTest {

inline int UpdateLogLines(const std::string& documentsDir, const std::string& text) {
    std::ifstream in(documentsDir + "/L1_QokLog.txt");
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(" Update ") != std::string::npos && line.find("- " + text) != std::string::npos) ++count;
    return count;
}

} // namespace ZrTest
