// Small helpers for qfsetup's tests: scratch folders, files, pictures.
#pragma once
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "setup/core/shelf_edit.h"

namespace fixture {

// A program as a parent would add it.
inline qfsetup::NewEntry program(const std::vector<std::string>& argv, const std::string& title,
                                 const std::string& password = "") {
    qfsetup::NewEntry e;
    e.command = argv;
    e.title = title;
    e.password = password;
    return e;
}

// Every scratch folder made, removed when the test program ends.
struct ScratchFolders {
    // Folders stay listed even when a test fails, since removal hangs on the end of the program
    // and not on the test.
    std::vector<std::string> paths;
    ~ScratchFolders() {
        // The error_code form of remove_all reports failure without throwing, since an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        for (const std::string& p : paths) std::filesystem::remove_all(p, ignored);
    }
};
// An inline variable is one object for every source file that includes this header, so all scratch
// folders share a single list.
inline ScratchFolders scratchFolders;

inline std::string scratch(const std::string& name) {
    // mkdtemp writes the real name over the six X's, so the string must be writable and is only
    // the folder's path after the call.
    std::string templ = (std::filesystem::temp_directory_path() / ("qfsetup-" + name + "-XXXXXX")).string();
    if (!mkdtemp(&templ[0])) ADD_FAILURE() << "mkdtemp failed";
    scratchFolders.paths.push_back(templ);
    return templ;
}

inline void makeFolders(const std::string& path) {
    // Makes each parent in turn: "/a/b" gives "/a", then "/a/b". Starting at 1 skips the leading
    // slash, which would give an empty name. The result of mkdir is ignored because folders that
    // already exist are expected.
    for (size_t at = 1; at <= path.size(); ++at)
        if (at == path.size() || path[at] == '/') mkdir(path.substr(0, at).c_str(), 0755);
}

inline void write(const std::string& path, const std::string& bytes) {
    // The path must contain a slash; without one the whole name would be made a folder.
    makeFolders(path.substr(0, path.find_last_of('/')));
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string read(const std::string& path) {
    // A missing file reads as an empty string, so a test that cares about the difference must ask
    // exists as well. Binary mode keeps CR LF as it stands.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool exists(const std::string& path) {
    struct stat st {};
    // True for folders as well as files.
    return stat(path.c_str(), &st) == 0;
}

// A w x h picture whose pixel (x, y) is colour(x, y) = 0xRRGGBBAA, saved as
// format ("png", "jpeg").
inline void picture(const std::string& path, int w, int h, const std::function<uint32_t(int, int)>& colour,
                    const char* format = "png") {
    makeFolders(path.substr(0, path.find_last_of('/')));
    GdkPixbuf* p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, w, h);
    guchar* data = gdk_pixbuf_get_pixels(p);
    // Rows may be padded, so the step from one row to the next comes from the library and not from
    // w * 4.
    const int stride = gdk_pixbuf_get_rowstride(p);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = colour(x, y);
            guchar* q = data + y * stride + x * 4;
            // The casts keep the low eight bits: 0x11223344 gives red 0x11, green 0x22, blue 0x33
            // and alpha 0x44.
            q[0] = static_cast<guchar>(c >> 24);
            q[1] = static_cast<guchar>(c >> 16);
            q[2] = static_cast<guchar>(c >> 8);
            q[3] = static_cast<guchar>(c);
        }
    GdkPixbuf* saved = p;
    if (std::string(format) == "jpeg") saved = gdk_pixbuf_add_alpha(p, FALSE, 0, 0, 0);
    if (std::string(format) == "jpeg") {
        g_object_unref(saved);
        saved = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
        // JPEG has no alpha, so the picture is blended over a background; both check colours are
        // white, which makes it plain.
        gdk_pixbuf_composite_color(p, saved, 0, 0, w, h, 0, 0, 1, 1, GDK_INTERP_NEAREST, 255, 0, 0, 1, 0xFFFFFF,
                                   0xFFFFFF);
    }
    EXPECT_TRUE(gdk_pixbuf_save(saved, path.c_str(), format, nullptr, nullptr)) << path;
    if (saved != p) g_object_unref(saved);
    g_object_unref(p);
}

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
  public:
    // Only the pointer to the name is kept, so the name must outlive this object, as a literal
    // does. The old value is copied before setenv, which may invalidate what getenv returned.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // Two guards on one name nest: the inner one, destroyed first, puts back the outer one's
        // value.
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::string old_;
    // Tells a variable that was unset from one that was set to an empty value.
    bool had_ = false;
};

}  // namespace fixture
