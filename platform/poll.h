// One round trip to the host: show what changed, then take its input.
#pragma once

void pollHost();
