// The room as the child will see it with a shelf: the room's own drawing
// through the headless backend, in a child process.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "setup/shelf.h"

namespace qfsetup {

struct PreviewFrame {
    std::vector<uint8_t> pixels;  // 640 x 480 colour indices 0-15, row by row
    int width = 640, height = 480;
};

struct PreviewOptions {
    std::string clock = "10:10";  // the wall clock's time
    // An empty shelf shows the room instead of the welcome text.
    bool roomWhenEmpty = false;
};

// Renders the shelf in memory (unsaved changes included).
bool renderPreview(const Shelf& shelf, PreviewFrame& frame, std::string& error, const PreviewOptions& options = {});
// Renders the shelf saved in folder.
bool renderFolderPreview(const std::string& folder, PreviewFrame& frame, std::string& error,
                         const PreviewOptions& options = {});
// RGBA, 4 bytes a pixel, in the room's palette.
std::vector<uint8_t> previewRgba(const PreviewFrame& frame);
bool writePreviewPng(const PreviewFrame& frame, const std::string& path, std::string& error);

}  // namespace qfsetup
