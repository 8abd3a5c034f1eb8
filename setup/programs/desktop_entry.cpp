/*
 * Finds desktop entries in the data folders and reads them into programs with a ready argument
 * list. desktopIds maps each id to one file; readDesktopEntry checks that file, expands its Exec
 * line and replaces the program with its full path. Lookup by name returns the reason for a
 * refusal, while the listing functions quietly leave out entries that were refused.
 * installedPrograms narrows the list further and sorts it by name.
 */
#include "setup/programs/desktop_entry.h"

#include <dirent.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "setup/core/i18n.h"
#include "setup/core/xdg_folders.h"
#include "shelf/program_path.h"

namespace qfsetup {

namespace {

constexpr const char* group = "Desktop Entry";

// A missing key and an empty value both come out as "". With localised, GLib picks the text for
// the current locale and falls back to the untranslated one.
std::string takeString(GKeyFile* file, const char* key, bool localised) {
    gchar* v = localised ? g_key_file_get_locale_string(file, group, key, nullptr, nullptr)
                         : g_key_file_get_string(file, group, key, nullptr);
    std::string out = v ? v : "";
    g_free(v);
    return out;
}

std::vector<std::string> takeList(GKeyFile* file, const char* key, bool localised) {
    gchar** v = localised ? g_key_file_get_locale_string_list(file, group, key, nullptr, nullptr, nullptr)
                          : g_key_file_get_string_list(file, group, key, nullptr, nullptr);
    std::vector<std::string> out;
    // v is null when the key is missing, hence the test of i; g_strfreev takes null as well. Empty
    // items are dropped.
    for (gchar** i = v; i && *i; ++i)
        if (**i) out.emplace_back(*i);
    g_strfreev(v);
    return out;
}

bool takeBool(GKeyFile* file, const char* key) {
    // FALSE alone could mean either "false" or a failed read, so the error tells them apart and
    // must be freed. A missing or malformed value counts as false.
    GError* error = nullptr;
    const gboolean v = g_key_file_get_boolean(file, group, key, &error);
    if (error) {
        g_error_free(error);
        return false;
    }
    return v != FALSE;
}

// Exec split as the desktop splits it, field codes then taken out: file and
// URL lists vanish, %i %c %k become the icon, name and file, %% a "%".
Result<std::vector<std::string>> expandExec(const std::string& exec, const std::string& name, const std::string& icon,
                                            const std::string& path) {
    std::vector<std::string> argv;
    std::string error;
    gchar** parts = nullptr;
    GError* failure = nullptr;
    // Quotes are resolved before the field codes, so a name with spaces put in for %c stays one
    // argument.
    if (!g_shell_parse_argv(exec.c_str(), nullptr, &parts, &failure)) {
        error = printed(_("its Exec line cannot be split into arguments: %s"), failure->message);
        g_error_free(failure);
        return refuse(error);
    }
    for (gchar** p = parts; *p; ++p) {
        const std::string arg = *p;
        // Standing alone, %i becomes two arguments, or none without an icon. Inside a longer
        // argument, as in "--icon=%i", it reaches the switch below and is refused as unknown.
        if (arg == "%i") {
            if (!icon.empty()) {
                argv.push_back("--icon");
                argv.push_back(icon);
            }
            continue;
        }
        std::string out;
        bool onlyCodes = true;
        for (size_t k = 0; k < arg.size(); ++k) {
            if (arg[k] != '%') {
                out += arg[k];
                onlyCodes = false;
                continue;
            }
            // From here on each return must free parts first.
            if (k + 1 == arg.size()) {
                error = _("its Exec line ends an argument with a lone \"%\"");
                g_strfreev(parts);
                return refuse(error);
            }
            // Taking the code moves k past it, so "%%f" gives the text "%f": the f is then an
            // ordinary character.
            const char code = arg[++k];
            switch (code) {
                case '%':
                    out += '%';
                    onlyCodes = false;
                    break;
                case 'c':
                    out += name;
                    onlyCodes = false;
                    break;
                case 'k':
                    out += path;
                    onlyCodes = false;
                    break;
                // These add nothing, as the program is started without files. The codes from d on
                // are deprecated in the desktop entry standard, but still accepted here.
                case 'f':
                case 'F':
                case 'u':
                case 'U':
                case 'd':
                case 'D':
                case 'n':
                case 'N':
                case 'v':
                case 'm': break;
                default:
                    error = printed(_("its Exec line has the unknown field code %%%c"), code);
                    g_strfreev(parts);
                    return refuse(error);
            }
        }
        // An argument that was only "%f" disappears, while "--file=%f" stays as "--file=". An
        // empty quoted argument is dropped too.
        if (!(onlyCodes && out.empty())) argv.push_back(out);
    }
    g_strfreev(parts);
    // Possible when Exec is only "%f". The caller relies on argv[0] being there.
    if (argv.empty()) {
        error = _("its Exec line names no program");
        return refuse(error);
    }
    return argv;
}

void scanFolder(const std::string& folder, const std::string& prefix, std::map<std::string, std::string>& ids) {
    DIR* dir = opendir(folder.c_str());
    // A folder that does not exist is normal among the data folders and simply adds nothing.
    if (!dir) return;
    std::vector<std::string> names;
    while (dirent* d = readdir(dir)) names.push_back(d->d_name);
    // The names are collected and the folder closed before going deeper, so nested folders do not
    // pile up open handles.
    closedir(dir);
    // readdir gives no fixed order. Sorting makes the same file win each time two paths lead to
    // one id, as games-chess.desktop and games/chess.desktop do.
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
        if (n == "." || n == "..") continue;
        const std::string path = folder + "/" + n;
        struct stat st {};
        // Follows links, so a linked entry counts and a dangling link is skipped.
        if (stat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // Subfolders become part of the id: games/chess.desktop gives "games-chess".
            scanFolder(path, prefix + n + "-", ids);
        } else if (S_ISREG(st.st_mode) && n.size() > 8 && n.compare(n.size() - 8, 8, ".desktop") == 0) {
            // The first folder that has an id wins.
            ids.emplace(prefix + n.substr(0, n.size() - 8), path);
        }
    }
}

// Every desktop id on the machine and the file that speaks for it.
std::map<std::string, std::string> desktopIds() {
    std::map<std::string, std::string> ids;
    // The order of dataFolders decides which file wins, because an id already in the map is not
    // replaced.
    for (const std::string& d : dataFolders()) scanFolder(d + "/applications", "", ids);
    return ids;
}

}  // namespace

std::string findOnPath(const std::string& program) { return findProgram(program, environment("PATH")); }

Result<DesktopProgram> readDesktopEntry(const std::string& path, const std::string& givenId) {
    DesktopProgram program;
    std::string error;
    program.path = path;
    program.id = givenId;
    // Without a given id, the file name serves: /tmp/chess.desktop gives "chess". Folders above it
    // are not added as a prefix, so callers that know the full id pass it in.
    if (program.id.empty()) {
        const size_t slash = path.find_last_of('/');
        program.id = path.substr(slash == std::string::npos ? 0 : slash + 1);
        if (program.id.size() > 8 && program.id.compare(program.id.size() - 8, 8, ".desktop") == 0)
            program.id.resize(program.id.size() - 8);
    }
    const char* const what = path.c_str();
    KeyFile file(g_key_file_new());
    GError* failure = nullptr;
    if (!g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_NONE, &failure)) {
        error = printed(_("cannot read the desktop entry %s: %s"), what, failure->message);
        g_error_free(failure);
        return refuse(error);
    }
    gchar* start = g_key_file_get_start_group(file.get());
    // start is null for a file without groups, which is refused like a wrong first group.
    const bool startsRight = start && std::string(start) == group;
    g_free(start);
    if (!startsRight) {
        error = printed(_("the desktop entry %s is broken: it does not begin with a [Desktop Entry] group"), what);
        return refuse(error);
    }
    const std::string type = takeString(file.get(), "Type", false);
    if (type != "Application") {
        error = printed(_("the desktop entry %s is not a program (Type=%s)"), what, type.c_str());
        return refuse(error);
    }
    // Hidden ends the reading, while Terminal and NoDisplay below are only recorded, so that each
    // caller can decide about them.
    if (takeBool(file.get(), "Hidden")) {
        error = printed(_("the desktop entry %s is marked Hidden: the desktop treats the program as removed"), what);
        return refuse(error);
    }
    program.name = takeString(file.get(), "Name", true);
    if (program.name.empty()) {
        error = printed(_("the desktop entry %s is broken: it has no Name"), what);
        return refuse(error);
    }
    program.comment = takeString(file.get(), "Comment", true);
    program.genericName = takeString(file.get(), "GenericName", true);
    program.keywords = takeList(file.get(), "Keywords", true);
    program.iconName = takeString(file.get(), "Icon", true);
    program.terminal = takeBool(file.get(), "Terminal");
    program.noDisplay = takeBool(file.get(), "NoDisplay");
    if (gchar** list = g_key_file_get_string_list(file.get(), group, "Categories", nullptr, nullptr)) {
        for (gchar** c = list; *c; ++c)
            if (**c) program.categories.emplace_back(*c);
        g_strfreev(list);
    }
    if (gchar** list = g_key_file_get_string_list(file.get(), group, "MimeType", nullptr, nullptr)) {
        for (gchar** c = list; *c; ++c)
            if (**c) program.mimeTypes.emplace_back(*c);
        g_strfreev(list);
    }
    const std::string tryExec = takeString(file.get(), "TryExec", false);
    // TryExec is only a test for being installed; the command itself comes from Exec.
    if (!tryExec.empty() && findOnPath(tryExec).empty()) {
        error = printed(_("%s is not installed: its program %s (TryExec) is not found"), program.id.c_str(),
                        tryExec.c_str());
        return refuse(error);
    }
    const std::string exec = takeString(file.get(), "Exec", false);
    if (exec.empty()) {
        error = printed(_("the desktop entry %s has no Exec line: the desktop starts it some other way, the shelf "
                          "cannot"),
                        what);
        return refuse(error);
    }
    // Name and icon must be read by now, since %c and %i put them into the arguments.
    Result<std::vector<std::string>> argv = expandExec(exec, program.name, program.iconName, path);
    if (!argv) return refuse(printed(_("the desktop entry %s is broken: %s"), what, argv.why().c_str()));
    program.argv = std::move(*argv);
    // The shelf names the program by its path, so the session finds it
    // whatever its own PATH.
    const std::string found = findOnPath(program.argv[0]);
    if (found.empty()) {
        error =
            printed(_("%s is not installed: its program %s is not found"), program.id.c_str(), program.argv[0].c_str());
        return refuse(error);
    }
    program.argv[0] = found;
    return program;
}

Result<DesktopProgram> findDesktopEntry(const std::string& app, bool* noSuchEntry) {
    // Becomes true only when an id is in no data folder. An entry that exists but is refused
    // leaves it false, as does any path, so the caller can tell the two cases apart.
    if (noSuchEntry) *noSuchEntry = false;
    // A slash decides: "./chess.desktop" is read as a file, while "chess.desktop" is looked up as
    // the id "chess".
    const bool isPath = app.find('/') != std::string::npos;
    if (isPath) return readDesktopEntry(app, "");
    std::string id = app;
    if (id.size() > 8 && id.compare(id.size() - 8, 8, ".desktop") == 0) id.resize(id.size() - 8);
    const auto ids = desktopIds();
    const auto found = ids.find(id);
    if (found == ids.end()) {
        if (noSuchEntry) *noSuchEntry = true;
        return refuse(printed(_("there is no desktop entry %s"), id.c_str()));
    }
    // The id is passed on because the file name alone would lose a subfolder's prefix.
    return readDesktopEntry(found->second, id);
}

std::vector<DesktopProgram> allDesktopPrograms() {
    std::vector<DesktopProgram> out;
    for (const auto& [id, path] : desktopIds()) {
        // Entries that are broken, hidden or not installed are passed over without a message. The
        // result is in order of id, as the map is.
        if (Result<DesktopProgram> p = readDesktopEntry(path, id)) out.push_back(std::move(*p));
    }
    return out;
}

std::vector<DesktopProgram> installedPrograms() {
    std::vector<DesktopProgram> out;
    for (DesktopProgram& p : allDesktopPrograms())
        if (!p.noDisplay && !p.terminal) out.push_back(std::move(p));
    // Collation keys put names in the locale's order when compared byte by byte. The stable sort
    // keeps programs of the same name in order of id.
    std::stable_sort(out.begin(), out.end(), [](const DesktopProgram& a, const DesktopProgram& b) {
        gchar* ka = g_utf8_collate_key(a.name.c_str(), -1);
        gchar* kb = g_utf8_collate_key(b.name.c_str(), -1);
        const bool less = std::string(ka) < std::string(kb);
        g_free(ka);
        g_free(kb);
        return less;
    });
    return out;
}

}  // namespace qfsetup
