#pragma once

#include <sys/types.h>
#include <string>

// A session bus that lives exactly as long as the loop, for a loop started
// where the desktop gives none (a bare X server, a console). Without it the
// first program that wants a bus has dbus-x11 start one inside its job,
// where it never ends, so the job never ends and the room never returns.
class OwnBus {
  public:
    OwnBus() = default;
    OwnBus(const OwnBus&) = delete;
    OwnBus& operator=(const OwnBus&) = delete;
    ~OwnBus();
    // Starts dbus-daemon and hands its address to everything started after;
    // false with why when it could not.
    bool start(std::string& why);

  private:
    pid_t pid_ = -1;
};

// Whether the environment names no session bus, nor has the runtime folder one.
bool noSessionBus();
