// The clown's entry in the page. main returns to the page the first time
// the clown waits, so its end is made explicit.
#include <emscripten.h>

#include "tumbler/startup.h"

int main() { emscripten_force_exit(tumblerMain()); }
