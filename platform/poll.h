// One round trip to the host: show what changed, then take its input. The
// loops that wait call it once a turn (a pass of the main loop, the welcome
// wait, readKey's wait); the keyboard and mouse queries never do, so all
// they report in one turn comes from one state.
#pragma once

void pollHost();
