// The scripted browser as a program, for runs that hand the login page to
// a browser program (the window's URL opener): opens the page given as its
// one argument, follows Allow, and prints what the game answered.
//
//   zororare-scripted-browser URL
#include "tests/fakes/ScriptedBrowser.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zororare-scripted-browser URL\n");
        return 2;
    }
    const ZrFake::BrowserVisit visit = ZrFake::AllowLogin(argv[1]);
    std::printf("zororare-scripted-browser: login page %d, answer %d: %s\n", visit.pageStatus, visit.answerStatus,
                visit.answerPage.c_str());
    return visit.answerStatus == 200 ? 0 : 1;
}
