/*
 * Turns the way the room ended into the session's next step, and words a faulty end for the log.
 */
#include "session/room_status.h"

#include <cstring>

NextStep nextStep(const RoomEnd& end) {
    // Checked first, since code may hold a signal's number: signal 9 would otherwise be taken for
    // status 9, a choice.
    if (!end.started || end.signalled) return NextStep::fault;
    if (isChoiceStatus(end.code)) {
        if (end.farewell) return NextStep::endSession;
        return entryIndex(end.code) < end.entries ? NextStep::runEntry : NextStep::fault;
    }
    if (end.code == idleStatus) return NextStep::runTumbler;
    if (end.code == 0 && end.farewell) return NextStep::endSession;
    return NextStep::fault;
}

std::string describeRoomEnd(const RoomEnd& end) {
    if (!end.started) return "could not be started";
    if (end.signalled) {
        const char* name = strsignal(end.code);
        return "was ended by signal " + std::to_string(end.code) + (name ? std::string(" (") + name + ")" : "");
    }
    if (end.code == 0 && !end.farewell) return "ended with status 0 without its goodbye";
    // The number of entries is not compared here, so this wording is true only of an end that
    // nextStep has judged a fault.
    if (isChoiceStatus(end.code) && !end.farewell)
        return "ended with status " + std::to_string(end.code) + ", which names no entry of the list";
    return "ended with status " + std::to_string(end.code);
}

// Found anywhere in the output, so other text around the farewell does not hide it.
bool saysFarewell(const std::string& roomOutput) { return roomOutput.find(farewellText) != std::string::npos; }
