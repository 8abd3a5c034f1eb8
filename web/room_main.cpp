// The room's entry in the page. main returns to the page the first time the
// room waits, so the status it ends with is handed over by an explicit end.
#include <emscripten.h>

#include "launcher/funroom.h"

int main() { emscripten_force_exit(funroomMain()); }
