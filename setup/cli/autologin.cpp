/*
 * Switches a child's login at boot on or off by writing or removing one settings file of the
 * display manager. setAutologin asks findDisplayManager which manager the system under root starts
 * and takes the path from autologinFile; then it unlinks the file, or checks the account and
 * replaces the file as a whole. Nothing is written until the spelling, the account and its groups
 * have all passed. Errors travel back as text, and an empty string means success.
 */
#include "setup/cli/autologin.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "setup/cli/accounts.h"
#include "setup/core/failure.h"
#include "setup/core/file_bytes.h"
#include "setup/core/i18n.h"

namespace qfsetup {

namespace {

bool isFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A login as the display managers' files can hold it: one plain word.
bool plainLogin(const std::string& login) {
    // The login goes as it stands into a line of the settings file, where a line break would start
    // another setting. 32 characters pass, 33 do not.
    if (login.empty() || login.size() > 32 || login[0] == '-' || login[0] == '.') return false;
    for (const char c : login)
        if (!(g_ascii_isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// Whether the account is a grown-up's: logging it in at boot would hand
// the computer to whoever switches it on.
bool grownUpAccount(const passwd& account) {
    if (account.pw_uid == 0) return true;
    int count = 64;
    gid_t gids[64];
    // A negative answer means more than 64 groups. The list is then incomplete, so the account is
    // taken for a grown-up's.
    if (getgrouplist(account.pw_name, account.pw_gid, gids, &count) < 0) return true;
    for (int i = 0; i < count; ++i)
        if (const group* gr = getgrgid(gids[i]))
            for (const char* name : {"sudo", "admin", "wheel", "funhaven"})
                if (std::strcmp(gr->gr_name, name) == 0) return true;
    return false;
}

std::string writeWhole(const std::string& path, const std::string& text) {
    // mkdir makes one level only: it can add lightdm.conf.d, but /etc/lightdm must be there
    // already.
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!isFolder(folder) && mkdir(folder.c_str(), 0755) != 0) return cannot(N_("cannot make the folder %s"), folder);
    return replaceFile(path, text).why();
}

}  // namespace

DisplayManager findDisplayManager(const std::string& root) {
    std::ifstream in(root + "/etc/X11/default-display-manager");
    std::string started;
    std::getline(in, started);
    // /usr/sbin/lightdm gives lightdm. Without a slash, npos + 1 wraps to 0 and the whole line is
    // the name.
    const std::string name = started.substr(started.rfind('/') + 1);
    if (name == "lightdm") return DisplayManager::lightdm;
    if (name == "gdm3" || name == "gdm") return DisplayManager::gdm;
    if (name == "sddm") return DisplayManager::sddm;
    // Another manager's name settles the answer. The folders below count only when the file gives
    // no name, since they may belong to a manager that is installed but not started.
    if (!name.empty()) return DisplayManager::none;
    if (isFolder(root + "/etc/lightdm")) return DisplayManager::lightdm;
    if (isFolder(root + "/etc/sddm.conf.d") || isFile(root + "/etc/sddm.conf")) return DisplayManager::sddm;
    if (isFolder(root + "/etc/gdm3")) return DisplayManager::gdm;
    return DisplayManager::none;
}

std::string autologinFile(DisplayManager manager, const std::string& root) {
    switch (manager) {
        case DisplayManager::lightdm: return root + "/etc/lightdm/lightdm.conf.d/50-funhaven-autologin.conf";
        case DisplayManager::sddm: return root + "/etc/sddm.conf.d/50-funhaven-autologin.conf";
        case DisplayManager::gdm:
        case DisplayManager::none: break;
    }
    return "";
}

std::string setAutologin(const std::string& root, const std::string& login, std::string* written) {
    const DisplayManager manager = findDisplayManager(root);
    if (manager == DisplayManager::none)
        return _(
            "no display manager found that qfsetup can set (LightDM or SDDM); log the child in by hand, "
            "choosing the session Funhaven");
    if (manager == DisplayManager::gdm)
        return _(
            "GDM reads no drop-in files, and qfsetup does not edit its own /etc/gdm3/daemon.conf: turn on "
            "automatic login for the child in GNOME's Settings (Users), and choose the session Funhaven once "
            "at the child's first login");
    const std::string file = autologinFile(manager, root);
    if (written) *written = file;
    if (login.empty()) {
        // A file that is already gone counts as removed, so switching off twice succeeds.
        if (unlink(file.c_str()) != 0 && errno != ENOENT) return cannot(N_("cannot remove %s"), file);
        return "";
    }
    if (!plainLogin(login)) return printed(_("%s is not a login name"), login.c_str());
    const auto account = childAccount(login);
    if (!account) return account.why();
    if (grownUpAccount(**account))
        return printed(_("%s is a grown-up's account (root, sudo or funhaven): logging it in at boot would give "
                         "the computer to anyone who switches it on"),
                       login.c_str());
    std::ostringstream text;
    text << "# Written by qfsetup autologin: the child's account starts in Funhaven at boot.\n";
    // LightDM wants the session's bare name, SDDM the name of its .desktop file.
    if (manager == DisplayManager::lightdm)
        text << "[Seat:*]\nautologin-user=" << login << "\nautologin-session=funhaven\n";
    else
        text << "[Autologin]\nUser=" << login << "\nSession=funhaven.desktop\n";
    return writeWhole(file, text.str());
}

}  // namespace qfsetup
