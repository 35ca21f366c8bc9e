/*
 * Turns the script's text into events in step order. Parse hands each line that is neither blank
 * nor a comment to ParseEvent and gives up at the first bad one. End lines are folded into endStep
 * instead of joining the events, and the sort that follows is what LastStep relies on.
 * EveryLineRuns is a separate check: Parse accepts a script with lines past its end.
 */
#include "platform/headless/HeadlessScript.h"

#include <algorithm>
#include <sstream>

namespace Nuzo {

namespace {

// Fills the event as it reads, so after a false return it may be half set; Parse then drops it and
// puts the line number before what.
bool ParseEvent(std::istringstream& fields, HeadlessEvent& event, std::string& what) {
    std::string command;
    // A step too large for an int fails the extraction too, and gets the same message.
    if (!(fields >> event.step) || event.step < 0) {
        what = "expected a step number (0 or more)";
        return false;
    }
    if (!(fields >> command)) {
        what = "expected a command after the step";
        return false;
    }
    using Kind = HeadlessEvent::Kind;
    if (command == "touch") {
        std::string phase;
        // With the word missing, phase stays empty and falls through to the error below.
        fields >> phase;
        if (phase == "began") event.kind = Kind::TouchBegan;
        else if (phase == "moved") event.kind = Kind::TouchMoved;
        else if (phase == "ended") event.kind = Kind::TouchEnded;
        else {
            what = "touch needs began, moved or ended";
            return false;
        }
        if (!(fields >> event.x >> event.y)) {
            what = "touch needs an x and a y";
            return false;
        }
    } else if (command == "orientation") {
        event.kind = Kind::Orientation;
        if (!(fields >> event.orientation) || event.orientation < 1 || event.orientation > 4) {
            what = "orientation needs a number from 1 to 4";
            return false;
        }
    } else if (command == "focus") {
        std::string which;
        fields >> which;
        if (which == "lost") event.kind = Kind::FocusLost;
        else if (which == "gained") event.kind = Kind::FocusGained;
        else {
            what = "focus needs lost or gained";
            return false;
        }
    } else if (command == "background") {
        event.kind = Kind::Background;
    } else if (command == "four-finger") {
        event.kind = Kind::FourFinger;
    } else if (command == "shake") {
        event.kind = Kind::Shake;
    } else if (command == "shot") {
        event.kind = Kind::Shot;
        // The name ends at the first space, so the rest of a name with spaces is refused below as
        // unexpected.
        if (!(fields >> event.fileName)) {
            what = "shot needs a file name";
            return false;
        }
        // Screenshots go into the shots folder: a bare file name only.
        if (event.fileName.find('/') != std::string::npos || event.fileName == "." || event.fileName == "..") {
            what = "shot file name must not contain '/'";
            return false;
        }
    } else if (command == "end") {
        event.kind = Kind::End;
    } else {
        what = "unknown command '" + command + "'";
        return false;
    }
    std::string extra;
    // This also refuses a comment after a command: "100 end # done" fails on '#'.
    if (fields >> extra) {
        what = "unexpected '" + extra + "' at the end of the line";
        return false;
    }
    return true;
}

} // namespace

std::optional<HeadlessScript> HeadlessScript::Parse(const std::string& text, std::string& error) {
    HeadlessScript script;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Counting the carriage return as blank lets the empty lines of a file with CRLF endings
        // be skipped.
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        HeadlessEvent event;
        event.line = lineNumber;
        std::string what;
        if (!ParseEvent(fields, event, what)) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        }
        // The earliest of several ends wins: 300 and then 200 gives 200. A negative endStep can
        // only mean none so far, as ParseEvent refuses negative steps.
        if (event.kind == HeadlessEvent::Kind::End)
            script.endStep = script.endStep < 0 ? event.step : std::min(script.endStep, event.step);
        else
            script.events.push_back(event);
    }
    // The sort must be stable: a touch that begins and ends in one step would otherwise risk
    // having its two events swapped.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const HeadlessEvent& a, const HeadlessEvent& b) { return a.step < b.step; });
    return script;
}

int HeadlessScript::LastStep() const { return events.empty() ? -1 : events.back().step; }

bool HeadlessScript::EveryLineRuns(std::string& error) const {
    if (endStep < 0) return true;
    // The events are in step order: the one said is the first in the file.
    const HeadlessEvent* late = nullptr;
    for (const HeadlessEvent& event : events)
        if (event.step > endStep && (late == nullptr || event.line < late->line)) late = &event;
    if (late == nullptr) return true;
    error = "line " + std::to_string(late->line) + " is at step " + std::to_string(late->step) +
            ", after the run's end at step " + std::to_string(endStep) + ": it would never run";
    return false;
}

} // namespace Nuzo
