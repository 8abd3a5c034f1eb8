#include "launcher/funroom.h"

int main() { return funroomMain(); }
