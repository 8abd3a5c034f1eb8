// qfsetup: the parents' tool that fills the room's shelf.
#include "setup/cli/commands.h"

int main(int argc, char** argv) { return qfsetup::commandLineMain(argc, argv); }
