/*
 * Finds the file that holds an icon, given an absolute path or an icon name and the folders to
 * look in. For a positive size, findIcon follows the themes' index files and stops at the first
 * theme that has the name. For other sizes it hands over to findIconSource, which collects
 * candidates from the folders on disk and then ranks them. Both take the chosen theme and its
 * parents, then hicolor, then the pixmap folders, and a set of seen names keeps a theme from being
 * visited twice in one search. Nothing is cached between calls, and an empty string means not
 * found.
 */
#include "setup/icons/icon_theme.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>
#include <glib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <utility>

#include "setup/core/xdg_folders.h"

namespace qfsetup {

namespace {

// stat follows links, so a link to a regular file counts, while a dangling link or a folder does
// not.
bool isFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A missing key gives an empty string, so callers can't tell it from an empty value. GLib hands
// over a copy, hence the g_free.
std::string takeString(GKeyFile* file, const char* group, const char* key) {
    gchar* v = g_key_file_get_string(file, group, key, nullptr);
    std::string out = v ? v : "";
    g_free(v);
    return out;
}

int takeInt(GKeyFile* file, const char* group, const char* key, int fallback) {
    // The error is what separates a real 0 in the file from a missing or unparsable key, since
    // GLib returns 0 for both.
    GError* error = nullptr;
    const int v = g_key_file_get_integer(file, group, key, &error);
    if (error) {
        g_error_free(error);
        return fallback;
    }
    return v;
}

std::vector<std::string> takeList(GKeyFile* file, const char* group, const char* key) {
    std::vector<std::string> out;
    gchar** v = g_key_file_get_string_list(file, group, key, nullptr, nullptr);
    // A missing key leaves v null, which both the loop and g_strfreev accept. Empty items, as left
    // by a trailing comma, are dropped.
    for (gchar** p = v; p && *p; ++p)
        if (**p) out.push_back(*p);
    g_strfreev(v);
    return out;
}

struct ThemeFolder {
    std::string path;  // relative to the theme's folder
    int size = 0, minSize = 0, maxSize = 0, threshold = 2, scale = 1;
    std::string type;
    // Whether the folder serves the wanted size without falling back to a nearest one. A type
    // other than Fixed or Scalable goes by the threshold: size 48 with threshold 2 takes 46 to 50.
    // Folders for scaled displays never match.
    bool matches(int wanted) const {
        if (scale != 1) return false;
        if (type == "Fixed") return size == wanted;
        if (type == "Scalable") return minSize <= wanted && wanted <= maxSize;
        return size - threshold <= wanted && wanted <= size + threshold;
    }
};

struct Theme {
    std::vector<std::string> roots;  // every base folder's copy of the theme
    std::vector<ThemeFolder> folders;
    std::vector<std::string> inherits;
};

// Fills theme from the copies of it under the base folders. True as soon as one copy's folder
// exists, even with no index: folders is then empty, so lookInTheme finds nothing, but
// sourcesInTheme can still walk the roots.
bool loadTheme(const std::string& name, const IconSearch& search, Theme& theme) {
    for (const std::string& base : search.baseFolders) {
        const std::string root = base + "/" + name;
        struct stat st {};
        if (stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        theme.roots.push_back(root);
        // The first index that yields folders speaks for all copies; later copies only add their
        // root. A user's hicolor folder without an index.theme is thus searched through the index
        // of a later base folder.
        if (!theme.folders.empty()) continue;
        KeyFile file(g_key_file_new());
        // Theme lists are separated by commas.
        g_key_file_set_list_separator(file.get(), ',');
        if (!g_key_file_load_from_file(file.get(), (root + "/index.theme").c_str(), G_KEY_FILE_NONE, nullptr)) continue;
        for (const std::string& dir : takeList(file.get(), "Icon Theme", "Directories")) {
            ThemeFolder f;
            f.path = dir;
            const char* g = dir.c_str();
            // A folder that is listed but has no group of its own has no size to go by, so it is
            // left out.
            if (!g_key_file_has_group(file.get(), g)) continue;
            // Size must be read before MinSize and MaxSize, which fall back to it. Without a Size
            // it stays 0 and the folder is dropped below.
            f.size = takeInt(file.get(), g, "Size", 0);
            f.minSize = takeInt(file.get(), g, "MinSize", f.size);
            f.maxSize = takeInt(file.get(), g, "MaxSize", f.size);
            f.threshold = takeInt(file.get(), g, "Threshold", 2);
            f.scale = takeInt(file.get(), g, "Scale", 1);
            f.type = takeString(file.get(), g, "Type");
            if (f.type.empty()) f.type = "Threshold";
            if (f.size > 0) theme.folders.push_back(f);
        }
        theme.inherits = takeList(file.get(), "Icon Theme", "Inherits");
    }
    return !theme.roots.empty();
}

// The order is a preference: where one folder holds the same name in several formats, fileIn and
// the pixmap loop in findIcon return the earliest ending listed here.
const char* const extensions[4] = {".png", ".svg", ".svgz", ".xpm"};

// Roots are the outer loop, so a copy in an earlier base folder wins over a later one whatever its
// ending.
std::string fileIn(const Theme& theme, const ThemeFolder& folder, const std::string& name) {
    for (const std::string& root : theme.roots)
        for (const char* ext : extensions) {
            const std::string path = root + "/" + folder.path + "/" + name + ext;
            if (isFile(path)) return path;
        }
    return {};
}

// An exact size first; else the nearest larger one (shrinking keeps detail),
// else the nearest smaller one. Size 0: the largest.
std::string lookInTheme(const Theme& theme, const std::string& name, int size) {
    for (const ThemeFolder& f : theme.folders)
        if (f.matches(size)) {
            std::string path = fileIn(theme, f, name);
            if (!path.empty()) return path;
        }
    std::string best;
    // Ranks compare as pairs: first 0 for large enough or 1 for too small, then the distance. For
    // size 32, a 48 folder ranks (0, 16), a 64 folder (0, 32) and a 24 folder (1, 8), so 48 wins.
    // The starting 2 is worse than both kinds.
    std::pair<int, int> bestRank{2, 0};
    for (const ThemeFolder& f : theme.folders) {
        if (f.scale != 1) continue;
        // A scalable folder counts as the end of its range nearest the wanted size: for 64 to 256,
        // a wanted 32 gives 64 and a wanted 512 gives 256.
        const int s = f.type == "Scalable" ? (f.maxSize < size ? f.maxSize : f.minSize) : f.size;
        const std::pair<int, int> rank = s >= size ? std::make_pair(0, s - size) : std::make_pair(1, size - s);
        // Compared before touching the disk, so folders that can't win cost no file checks. On
        // equal ranks the folder listed first stays.
        if (rank >= bestRank) continue;
        std::string path = fileIn(theme, f, name);
        if (path.empty()) continue;
        best = path;
        bestRank = rank;
    }
    return best;
}

std::string lookInThemeChain(const std::string& themeName, const std::string& name, const IconSearch& search, int size,
                             std::set<std::string>& seen) {
    // Ends loops between themes that inherit each other. As the caller keeps the set, it also
    // spares a second look at a theme already tried.
    if (!seen.insert(themeName).second) return {};
    Theme theme;
    if (!loadTheme(themeName, search, theme)) return {};
    std::string path = lookInTheme(theme, name, size);
    if (!path.empty()) return path;
    for (const std::string& parent : theme.inherits) {
        path = lookInThemeChain(parent, name, search, size, seen);
        if (!path.empty()) return path;
    }
    return {};
}

// The theme and the themes it inherits, depth first, each once.
void themeChain(const std::string& themeName, const IconSearch& search, std::set<std::string>& seen,
                std::vector<Theme>& chain) {
    if (!seen.insert(themeName).second) return;
    Theme theme;
    if (!loadTheme(themeName, search, theme)) return;
    // Copied before the move below, which leaves theme without its list. The theme goes into the
    // chain ahead of its parents, as its position there becomes its candidates' order.
    const std::vector<std::string> parents = theme.inherits;
    chain.push_back(std::move(theme));
    for (const std::string& parent : parents) themeChain(parent, search, seen, chain);
}

std::vector<std::string> subfolders(const std::string& folder) {
    std::vector<std::string> out;
    GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
    if (!dir) return out;
    while (const gchar* entry = g_dir_read_name(dir)) {
        const std::string path = folder + "/" + entry;
        struct stat st {};
        if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) out.push_back(entry);
    }
    g_dir_close(dir);
    // The file system lists entries in no fixed order; sorting makes the choice between equal
    // candidates the same on each run.
    std::sort(out.begin(), out.end());
    return out;
}

bool isDrawing(const std::string& path) {
    return g_str_has_suffix(path.c_str(), ".svg") || g_str_has_suffix(path.c_str(), ".svgz");
}

// The size a folder's name or the theme gives its pictures: "1024x1024",
// "48", "256x256@2" (twice 256).
int nominalSize(const Theme& theme, const std::string& folder) {
    // The index's word comes before the folder's name. Otherwise the first part that starts with a
    // number decides: "apps/48" skips "apps" and gives 48, and "256x256@2/apps" gives 512.
    for (const ThemeFolder& f : theme.folders)
        if (f.path == folder) return f.size * std::max(1, f.scale);
    for (const std::string& part : {folder.substr(0, folder.find('/')), folder.substr(folder.find('/') + 1)}) {
        const int size = std::atoi(part.c_str());
        if (size <= 0) continue;
        const size_t at = part.find('@');
        return at == std::string::npos ? size : size * std::max(1, std::atoi(part.c_str() + at + 1));
    }
    return 0;
}

struct Source {
    std::string path;
    bool drawing = false;
    int order = 0;  // where it was found: earlier themes first
    int size = 0;   // drawings: 1 in a scalable folder, else the folder's size; pictures: pixels
};

// Each place a theme can hold the picture, listed in its index or not: every
// folder one and two levels down ("1024x1024/apps", "apps/48").
void sourcesInTheme(const Theme& theme, const std::string& name, int order, std::vector<Source>& out) {
    for (const std::string& root : theme.roots)
        for (const std::string& top : subfolders(root))
            for (const std::string& below : subfolders(root + "/" + top))
                for (const char* ext : extensions) {
                    const std::string folder = top + "/" + below, path = root + "/" + folder + "/" + name + ext;
                    if (!isFile(path)) continue;
                    Source s{path, isDrawing(path), order, nominalSize(theme, folder)};
                    // The largest size wins between drawings of one theme, so the maximum puts a
                    // scalable folder ahead of folders drawn for a size.
                    if (s.drawing && (top == "scalable" || below == "scalable"))
                        s.size = std::numeric_limits<int>::max();
                    out.push_back(s);
                }
}

// A picture's own size, read from its header; the folder's when that fails.
int pixelSize(const Source& s) {
    int w = 0, h = 0;
    if (!gdk_pixbuf_get_file_info(s.path.c_str(), &w, &h)) return s.size;
    return std::max(w, h);
}

std::string themeFromSettings() {
    // The desktop's own setting, when its schema is installed.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source) {
        // Looking the schema up first matters: GLib aborts the program when settings are made for
        // a schema that isn't installed, or when a key the schema lacks is read.
        GSettingsSchema* schema = g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE);
        if (schema) {
            std::string name;
            if (g_settings_schema_has_key(schema, "icon-theme")) {
                GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
                gchar* v = g_settings_get_string(settings, "icon-theme");
                name = v ? v : "";
                g_free(v);
                g_object_unref(settings);
            }
            g_settings_schema_unref(schema);
            if (!name.empty()) return name;
        }
    }
    std::string config = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask.
    if (config.empty() || config[0] != '/') config = environment("HOME") + "/.config";
    for (const char* gtk : {"/gtk-4.0/settings.ini", "/gtk-3.0/settings.ini"}) {
        KeyFile file(g_key_file_new());
        if (!g_key_file_load_from_file(file.get(), (config + gtk).c_str(), G_KEY_FILE_NONE, nullptr)) continue;
        const std::string name = takeString(file.get(), "Settings", "gtk-icon-theme-name");
        if (!name.empty()) return name;
    }
    return "hicolor";
}

}  // namespace

IconSearch defaultIconSearch() {
    IconSearch search;
    const std::vector<std::string> data = dataFolders();
    // The order of baseFolders is the order of precedence, as loadTheme keeps it in a theme's
    // roots: the first data folder, then ~/.icons, then the other data folders. dataFolders must
    // give at least one entry for front().
    search.baseFolders.push_back(data.front() + "/icons");
    search.baseFolders.push_back(environment("HOME") + "/.icons");
    for (size_t i = 1; i < data.size(); ++i) {
        search.baseFolders.push_back(data[i] + "/icons");
        search.pixmapFolders.push_back(data[i] + "/pixmaps");
    }
    search.pixmapFolders.push_back("/usr/share/pixmaps");
    search.theme = themeFromSettings();
    return search;
}

namespace {

// The name as the theme knows it, or empty when it cannot be an icon name:
// some entries name the file ("foo.png"), the theme knows it as "foo".
std::string iconName(const std::string& given) {
    std::string name = given;
    for (const char* ext : extensions) {
        const std::string e = ext;
        // Only known endings are cut, so a dotted name such as "org.example.App" stays whole. A
        // name that is nothing but an ending is kept too.
        if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0)
            name.resize(name.size() - e.size());
    }
    return name.find('/') == std::string::npos ? name : std::string();
}

}  // namespace

// An absolute path is returned as it is when the file exists, whatever the size asked for.
std::string findIcon(const std::string& given, const IconSearch& search, int size) {
    if (given.empty()) return {};
    if (given[0] == '/') return isFile(given) ? given : std::string();
    if (size <= 0) return findIconSource(given, search);
    const std::string name = iconName(given);
    if (name.empty()) return {};
    std::set<std::string> seen;
    std::string path = lookInThemeChain(search.theme.empty() ? "hicolor" : search.theme, name, search, size, seen);
    // Does nothing when hicolor was already reached through inheritance, because seen is shared
    // with the search above.
    if (path.empty()) path = lookInThemeChain("hicolor", name, search, size, seen);
    if (!path.empty()) return path;
    for (const std::string& folder : search.pixmapFolders)
        for (const char* ext : extensions) {
            const std::string p = folder + "/" + name + ext;
            if (isFile(p)) return p;
        }
    return {};
}

// The most the artist gave: a drawing, else the largest picture, wherever
// it is and whatever the theme's index says of its folder (Debian's marks
// 256 and 512 "Scalable"; a 1024 folder is often not listed at all).
std::string findIconSource(const std::string& given, const IconSearch& search) {
    if (given.empty()) return {};
    if (given[0] == '/') return isFile(given) ? given : std::string();
    const std::string name = iconName(given);
    if (name.empty()) return {};
    std::set<std::string> seen;
    std::vector<Theme> chain;
    themeChain(search.theme.empty() ? "hicolor" : search.theme, search, seen, chain);
    themeChain("hicolor", search, seen, chain);
    std::vector<Source> found;
    for (size_t t = 0; t < chain.size(); ++t) sourcesInTheme(chain[t], name, static_cast<int>(t), found);
    for (const std::string& folder : search.pixmapFolders)
        for (const char* ext : extensions) {
            const std::string p = folder + "/" + name + ext;
            // Ordered after all themes, so a pixmap drawing is taken only when no theme has a
            // drawing. A pixmap picture still competes by its pixels.
            if (isFile(p)) found.push_back({p, isDrawing(p), static_cast<int>(chain.size()), 0});
        }
    // Has to come before the ranking: folder sizes are replaced with measured ones, so that
    // pictures from themes and pixmaps compare in the same unit.
    for (Source& s : found)
        if (!s.drawing) s.size = pixelSize(s);
    // A drawing of an earlier theme first, the scalable one before one
    // drawn for a size; else the largest picture, the earlier theme's on a tie.
    const auto better = [](const Source& a, const Source& b) {
        if (a.drawing != b.drawing) return a.drawing;
        if (a.drawing && a.order != b.order) return a.order < b.order;
        if (a.size != b.size) return a.size > b.size;
        return a.order < b.order;
    };
    // min_element keeps the first of equals, so remaining ties go to the candidate found first:
    // earlier root, then folder name, then ending.
    const auto best = std::min_element(found.begin(), found.end(), better);
    return best == found.end() ? std::string() : best->path;
}

}  // namespace qfsetup
