// Serves a page folder that preview --html wrote, over HTTP with libsoup:
// on this computer only (127.0.0.1) unless asked for the network.
#pragma once
#include <string>
#include <vector>

#include "setup/core/result.h"

namespace qfsetup {

struct ServeOptions {
    bool lan = false;  // all of this computer's addresses, not only 127.0.0.1
    int port = -1;     // -1: 8000, or any free port when that is taken; 0: any free port
};

// The arguments of preview --html: FOLDER [--serve [--lan] [--port N]]
// (args[0] is --html). Refused, and why, when they are wrong.
Done parseHtmlArguments(const std::vector<std::string>& args, std::string& folder, bool& serve, ServeOptions& options);

// Serves the page's own files from folder until SIGINT or SIGTERM, after
// printing the address to open (and with lan a QR code of it). Refused
// when it cannot listen.
Done serveWebPage(const std::string& folder, const ServeOptions& options);

// The QR code of text in the terminal, two rows of modules a line.
std::string qrText(const std::string& text, bool colours);

}  // namespace qfsetup
