// The program from start to end: buffer, graphics mode, animation, release.
#pragma once

// The exit status: always 0.
int tumblerMain();
