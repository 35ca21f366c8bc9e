#pragma once
// The script of a headless run: what happens at which update step.
//
// One command per line; blank lines and lines starting with '#' are ignored.
//   <step> touch began|moved|ended <x> <y>   a touch at a point of the view
//   <step> orientation <1-4>                 the device turns
//   <step> focus lost|gained                 the application resigns or
//                                            becomes active
//   <step> background                        the application enters the
//                                            background
//   <step> four-finger                       four fingers touch the view
//                                            (outside it, so no widget is
//                                            pressed) and lift again
//   <step> shake                             the device is shaken
//   <step> shot <file.png>                   screenshot of the frame drawn
//                                            once the step has run
//   <step> end                               stop after this step
// Steps count 10 ms update steps from the start of the run (100 a second).
// Events of one step keep their order in the file.

#include <optional>
#include <string>
#include <vector>

namespace Nuzo {

struct HeadlessEvent {
    enum class Kind {
        TouchBegan, TouchMoved, TouchEnded, Orientation, FocusLost, FocusGained, Background, FourFinger, Shake, Shot, End
    };
    int step = 0;
    Kind kind = Kind::End;
    float x = 0.0f;
    float y = 0.0f;
    int orientation = 1;
    std::string fileName;
    int line = 0; // the script's line that asks for it, from 1
};

struct HeadlessScript {
    std::vector<HeadlessEvent> events; // sorted by step, file order within a step
    int endStep = -1;                  // -1: no end given

    // Parses the text; on failure returns nothing and sets the error to
    // "line N: <what is wrong>".
    static std::optional<HeadlessScript> Parse(const std::string& text, std::string& error);

    // The step of the last event; -1 without events.
    int LastStep() const;
    // Whether every event comes by the end step, when one is set; false with
    // error naming the first line that would never run.
    bool EveryLineRuns(std::string& error) const;
};

} // namespace Nuzo
