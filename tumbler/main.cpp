#include "tumbler/startup.h"

// Arguments, if any, are ignored.
int main() { return tumblerMain(); }
