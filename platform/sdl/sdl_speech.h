// What the SDL pump needs of spoken names: how long it may sleep before
// the pointer's rest on a slot ends (-1: no limit). Once due, it is 0 for
// that one call and then forgotten.
#pragma once

int speechWakeInMilliseconds();
