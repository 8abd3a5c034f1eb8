// The room as the child will see it with a shelf: the room's own drawing,
// by the helper program qfsetup-preview.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "setup/core/result.h"
#include "setup/core/shelf.h"
#include "shelf/room_contract.h"

namespace qfsetup {

struct PreviewFrame {
    std::vector<uint8_t> pixels;  // width x height colour indices 0-15, row by row
    int width = screenWidth, height = screenHeight;
};

struct PreviewOptions {
    std::string clock = "10:10";  // the wall clock's time
    // An empty shelf shows the room instead of the welcome text.
    bool roomWhenEmpty = false;
    // The helper program; empty: the one installed beside this program.
    std::string helper;
};

// Renders the shelf in memory (unsaved changes included).
Result<PreviewFrame> renderPreview(const Shelf& shelf, const PreviewOptions& options = {});
// Renders the shelf saved in folder.
Result<PreviewFrame> renderFolderPreview(const std::string& folder, const PreviewOptions& options = {});
// RGBA, 4 bytes a pixel, in the room's palette.
std::vector<uint8_t> previewRgba(const PreviewFrame& frame);
Done writePreviewPng(const PreviewFrame& frame, const std::string& path);

}  // namespace qfsetup
