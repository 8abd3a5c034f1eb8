/*
 * Defines the room's fixed messages; the header has to come first, because its extern declarations
 * give these const arrays external linkage, which a namespace-scope const otherwise lacks in C++.
 */
#include "launcher/messages.h"

// This text and the two after it carry no line break, so the cursor stays right behind them and
// later output continues on that line.
const char vgaMissingText[] = "Sorry, this program requires vga color";
const char mouseMissingText[] = "Sorry mouse driver not found";
const char waitPromptText[] = "Press any key to exit";

// Thirty-one lines; the thirty line breaks leave the console cursor at the
// start of the bottom row.
const char welcomeText[] =
    "\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "\t\t\tWelcome to Quillabee's Funhaven\n"
    "\n"
    "\n"
    "\n"
    "\t\tYou should run QFSETUP (TM) before you run this program.\n"
    "\n"
    "QFSETUP (TM) allows you to select your child's  favorite applications - games,\n"
    "education packages - and choose the icon which will represent each application\n"
    "in the  funhaven.  Once you have done this the neccessary  .bat and  .dat files\n"
    "will be written for you. To run Quillabee's Funhaven from MS-DOS prompt type\n"
    "QFHAVEN.\n"
    "\n\n\n\n\n\n\n\n\n\n\n\n\n"
    "\tWould you like to visit Quillabee's Funhaven now ? (Y)es, (N)o\n";
