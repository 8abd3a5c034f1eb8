// qfsetup preview --html with shelves and folders a page must not take:
// each is refused or left out with its reason, and nothing outside the
// page's folder changes.
#include <arpa/inet.h>
#include <ftw.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "setup/page/web_page.h"
#include "setup/page/web_serve.h"
#include "shelf/shelf_folder.h"
#include "tests/hostile/folder_snapshot.h"
#include "tests/setup/setup_fixture.h"

namespace {

// status starts at -1 and stays there when the program could not be started or was ended by a
// signal, so it matches neither of the two exit statuses these tests expect, 0 and 1.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs the program to its end with home as both its working directory and its HOME, so short names
// such as "S" and "P" in args mean home/S and home/P. The environment is copied at the call, so a
// variable a test wants passed on has to be set before it.
Outcome qfsetup(const std::string& home, const std::vector<std::string>& args) {
    std::vector<std::string> all{QFSETUP_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of all, so that vector must not grow or change from here
    // until the spawn returns. The null pointer pushed afterwards marks the end of the arguments.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    gchar** env = g_get_environ();
    env = g_environ_setenv(env, "HOME", home.c_str(), TRUE);
    // LANGUAGE is the list of languages gettext reads. With C there the messages stay
    // untranslated, and the tests compare their wording.
    env = g_environ_setenv(env, "LANGUAGE", "C", TRUE);
    // The developer's own settings must not reach the program: either variable, if left in, could
    // lead it away from the scratch home.
    env = g_environ_unsetenv(env, "XDG_CONFIG_HOME");
    env = g_environ_unsetenv(env, "FUNHAVEN_SHELF");
    gchar *out = nullptr, *err = nullptr;
    gint wait = 0;
    Outcome run;
    if (g_spawn_sync(home.c_str(), argv.data(), env, G_SPAWN_DEFAULT, nullptr, nullptr, &out, &err, &wait, nullptr)) {
        // g_spawn_sync hands back a raw wait status, not an exit code. WEXITSTATUS means something
        // only after WIFEXITED says the program ended by itself.
        run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
        run.out = out;
        run.err = err;
    }
    // Both pointers are still null when the spawn failed, and g_free takes null, so this needs no
    // branch.
    g_free(out);
    g_free(err);
    g_strfreev(env);
    return run;
}

// FTW_DEPTH hands over what is in a folder before the folder itself, as remove() fails on a folder
// that still holds something. FTW_PHYS keeps the walk from following links: for S/ICONS linked to
// ../outside it removes the link and leaves what it points to. A remove() that fails returns
// non-zero, which ends the walk there.
void removeAll(const std::string& path) {
    nftw(
        path.c_str(), [](const char* p, const struct stat*, int, FTW*) { return remove(p); }, 16, FTW_DEPTH | FTW_PHYS);
}

// The page is looked for relative to the program under test: for /b/setup/qfsetup it is
// /b/setup/../web/page/room.wasm. The tests that need a page skip themselves when this is false.
bool pageBuilt() {
    const std::string program = QFSETUP_PROGRAM;
    return fixture::exists(program.substr(0, program.rfind('/')) + "/../web/page/room.wasm");
}

// Two entries with icons and a spoken name, a stray note in ICONS, and a
// secret beside the shelf that no page may carry.
void makeShelf(const std::string& home) {
    // The second entry writes its icon with a backslash and in small letters although the file is
    // ICONS/B.ICO. The good shelf case expects the page to hold the name as it is on disk.
    fixture::write(home + "/S/QF_HAVEN.DAT",
                   "APPS/A A.EXE * Alpha ICONS/A.ICO\r\nAPPS/B B.EXE * Beta icons\\b.ico\r\n");
    fixture::write(home + "/S/ICONS/A.ICO", std::string(766, 'a'));
    // A sound beside an icon, with the same name but for the ending, is that entry's spoken name.
    // Only Alpha has one; the case about a folder as spoken name puts B.WAV in the place Beta
    // leaves free.
    fixture::write(home + "/S/ICONS/A.WAV", "RIFF-alpha");
    fixture::write(home + "/S/ICONS/B.ICO", std::string(766, 'b'));
    fixture::write(home + "/S/ICONS/notes.txt", "a stray note");
    fixture::write(home + "/outside/secret", "SECRET-BYTES");
}

// Each row gets a fresh home with the same shelf, has one thing changed in it, and is run once.
// The check then compares the folder before and after the run as well as the status and the
// message, so a refusal that still leaves something behind fails too.
TEST(WebPage, TakesOnlyTheShelfsNamedFilesAndOnlyItsOwnFolder) {
    if (!pageBuilt()) GTEST_SKIP() << "the web page was not built (emscripten is not installed)";
    // One byte over the limit is the smallest icon that must be left out. The message for it
    // counts the part of a kilobyte as a whole one: 257 KB against 256 KB.
    const std::string big(static_cast<size_t>(qfsetup::webIconLimit) + 1, 'x');
    // The good first entry alone. Cases that add a bad second line to it can then expect slot 1 to
    // reach the page and slot 2 to be named in the message.
    const std::string list = "APPS/A A.EXE * Alpha ICONS/A.ICO\r\n";
    // What the case does to the shelf or the folders, the folder given,
    // the status, the message, and a file the page then holds, or "" when
    // no page may be made.
    const struct {
        // Status 1 does not mean that no page was made. An icon left out gives status 1 with a
        // page that holds the rest, so holds is filled in; a refusal of the whole page gives
        // status 1 with holds empty.
        const char* name;
        std::function<void(const std::string&)> change;
        std::string folder;
        int status;
        std::string message;
        std::string holds;
    } cases[] = {
        {"a good shelf", [](const std::string&) {}, "P", 0, "", "ICONS/B.ICO"},
        {"a page made before",
         [](const std::string& h) {
             // The first run fills P, and the run in the loop then meets a folder that is not
             // empty but is this command's own, which it must accept. A failed ASSERT here leaves
             // only this lambda; the loop still goes on with the case.
             ASSERT_EQ(qfsetup(h, {"--shelf", "S", "preview", "--html", "P"}).status, 0);
         },
         "P", 0, "", "ICONS/A.WAV"},
        {"ICONS a link",
         [](const std::string& h) {
             // symlink() fails when its name is already taken, so the real folder has to go first.
             // The target is read from the folder that holds the link: ../outside seen from S is
             // home/outside.
             removeAll(h + "/S/ICONS");
             symlink("../outside", (h + "/S/ICONS").c_str());
         },
         "P", 1, "S/ICONS is a link: the page takes only the shelf's own files, so it is not made", ""},
        {"the list a link",
         [&](const std::string& h) {
             // The list behind the link is a good one, so the link itself is the only reason left
             // to refuse it.
             fixture::write(h + "/outside/list", list);
             unlink((h + "/S/QF_HAVEN.DAT").c_str());
             symlink("../outside/list", (h + "/S/QF_HAVEN.DAT").c_str());
         },
         "P", 1, "S/QF_HAVEN.DAT is a link: the page takes only the shelf's own files, so it is not made", ""},
        {"an icon a link",
         [](const std::string& h) {
             unlink((h + "/S/ICONS/A.ICO").c_str());
             // From S/ICONS it takes two steps up to reach home, hence ../../outside/secret, while
             // the links made directly in S need only one.
             symlink("../../outside/secret", (h + "/S/ICONS/A.ICO").c_str());
         },
         "P", 1,
         "slot 1's icon ICONS/A.ICO is left out of the page: it is a link, and the page takes only the shelf's own "
         "files",
         "ICONS/A.WAV"},
        {"an icon too large", [&](const std::string& h) { fixture::write(h + "/S/ICONS/B.ICO", big); }, "P", 1,
         "slot 2's icon icons\\b.ico is left out of the page: it has 257 KB, more than the 256 KB the page takes",
         "ICONS/A.ICO"},
        {"a spoken name that is a folder", [](const std::string& h) { fixture::makeFolders(h + "/S/ICONS/B.WAV"); },
         "P", 1, "slot 2's spoken name icons/b.WAV is left out of the page: it is not a regular file", "ICONS/A.ICO"},
        {"an icon outside the shelf",
         [&](const std::string& h) { fixture::write(h + "/S/QF_HAVEN.DAT", list + "A A * Up ../outside/secret\r\n"); },
         "P", 1, "slot 2's icon ../outside/secret is left out of the page: it is outside the shelf folder",
         "ICONS/A.ICO"},
        {"an icon whose name holds a control byte",
         [&](const std::string& h) { fixture::write(h + "/S/QF_HAVEN.DAT", list + "A A * Esc ICONS/\x1b[2J.ICO\r\n"); },
         "P", 1, "slot 2's icon ICONS/?[2J.ICO is left out of the page: its name is not plain ASCII", "ICONS/A.ICO"},
        {"the list as an icon",
         [&](const std::string& h) { fixture::write(h + "/S/QF_HAVEN.DAT", list + "A A moon List qf_haven.dat\r\n"); },
         "P", 1, "slot 2's icon qf_haven.dat is left out of the page: it is the list itself", "ICONS/A.ICO"},
        {"an empty shelf", [](const std::string& h) { fixture::write(h + "/S/QF_HAVEN.DAT", "\r\n"); }, "P", 1,
         "the shelf in S is empty: there is nothing to show", ""},
        {"no shelf", [](const std::string& h) { removeAll(h + "/S"); }, "P", 1, "there is no shelf in S", ""},
        {"a folder of the parent's own",
         [](const std::string& h) {
             // index.html is also the name of a file the page writes. Finding it there must not be
             // enough to take the folder for one made by this command, or the parent's own file
             // would be overwritten.
             fixture::write(h + "/P/index.html", "mine");
             fixture::write(h + "/P/taxes.pdf", "mine");
         },
         "P", 1, "P holds other files: give a new or empty folder, or one this command made before", ""},
        {"a link as the folder",
         [](const std::string& h) {
             // An empty folder would be accepted under its own name, so what is refused here is
             // the link and not what it leads to.
             fixture::makeFolders(h + "/empty");
             symlink("empty", (h + "/P").c_str());
         },
         "P", 1, "P is a link: give the page's folder itself", ""},
        {"the shelf's ICONS", [](const std::string&) {}, "S/ICONS", 1, "S/ICONS holds other files", ""},
        {"a new folder in the shelf", [](const std::string&) {}, "S/page", 1, "S/page is inside the shelf", ""},
        {"a file as the folder", [](const std::string& h) { fixture::write(h + "/P", "mine"); }, "P", 1,
         "P is not a folder", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string home = fixture::scratch("web-page");
        makeShelf(home);
        c.change(home);
        // Taken after the change and before the run, so that what the case itself did to the
        // folders is not counted as the program's doing.
        const FolderSnapshot before = snapshotFolder(home);
        const Outcome run = qfsetup(home, {"--shelf", "S", "preview", "--html", c.folder});
        EXPECT_EQ(run.status, c.status) << run.err;
        // A clean run must say nothing at all on the error output. Otherwise the message need only
        // occur in it, which is why some rows give just its beginning, such as "S/ICONS holds
        // other files".
        if (c.message.empty())
            EXPECT_EQ(run.err, "");
        else
            EXPECT_NE(run.err.find("qfsetup: " + c.message), std::string::npos) << run.err;
        FolderSnapshot after = snapshotFolder(home);
        const std::string page = home + "/" + c.folder;
        const std::string script = fixture::read(page + "/shelf.js");
        if (c.holds.empty()) {
            // With no page to be made the two snapshots must be equal as they stand, home
            // included: not even an empty P may be left behind.
            EXPECT_EQ(after, before) << "something was written";
        } else {
            // Outside the page's folder (and the home that got it) nothing
            // changed; in it, only the files the list names.
            for (auto* snapshot : {&after, const_cast<FolderSnapshot*>(&before)})
                for (auto it = snapshot->begin(); it != snapshot->end();)
                    it = it->first == "." || it->first.rfind("./" + c.folder, 0) == 0 ? snapshot->erase(it)
                                                                                      : std::next(it);
            EXPECT_EQ(after, before) << "something was written outside " << c.folder;
            EXPECT_TRUE(fixture::exists(page + "/" + qfsetup::webPageMark));
            // The quotes are part of what is looked for, so the script must hold the path as a
            // whole string and not as a piece of a longer path.
            EXPECT_NE(script.find("\"" + c.holds + "\""), std::string::npos) << script.substr(0, 300);
            // These must be missing in each case that makes a page. The note lies in ICONS but no
            // entry names it, and the secret lies outside the shelf, where the link and ../outside
            // cases try to reach it.
            for (const char* never : {"notes.txt", "secret", "U0VDUkVU"})
                EXPECT_EQ(script.find(never), std::string::npos) << never;
        }
        removeAll(home);
    }
}

}  // namespace

namespace {

// qfsetup list shows a list's titles and paths as the page does: UTF-8, or
// Latin-1 when the bytes are not UTF-8, and never a control byte raw.
TEST(ShelfText, ListShowsTitlesAsText) {
    // The first byte, 0xdc, would open a two-byte UTF-8 character, but the n after it cannot
    // continue one. The title is therefore not UTF-8 and has to be read as Latin-1.
    const std::string latin1 = {'\xdc', 'n', '\xef', 'c', '\xf8', 'd', '\xe9'};
    const struct {
        std::string line, shown;
    } cases[] = {
        {"APPS/T T.EXE * Ünïcødé ICONS/T.ICO", "Ünïcødé"},
        {"APPS/T T.EXE * " + latin1 + " ICONS/T.ICO", "Ünïcødé"},
        {"APPS/T T.EXE * Bell\x07\x1b[2J ICONS/T.ICO", "Bell??[2J"},
        {"APPS/\x1b]0;x\x07 T.EXE * Title ICONS/T.ICO", "APPS/?]0;x?/T.EXE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string home = fixture::scratch("list-text");
        fixture::write(home + "/S/QF_HAVEN.DAT", c.line + "\r\n");
        const Outcome run = qfsetup(home, {"--shelf", "S", "list"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(c.shown), std::string::npos) << run.out;
        // The cast matters where char is signed: the byte 0xc3, which starts a ü in UTF-8, would
        // be -61 there and fail the comparison with 32. The newline is the one control byte
        // allowed.
        for (const char b : run.out) EXPECT_TRUE(static_cast<unsigned char>(b) >= 32 || b == '\n') << int(b);
        removeAll(home);
    }
}

}  // namespace

namespace {

// The status line of GET path from address:port, or why there is none.
std::string httpGet(const char* address, int port, const std::string& path, std::string* body = nullptr) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address, &to.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        // The reason is kept before close(), which may set errno anew. A caller can compare it
        // with the text for the error it expects, such as ECONNREFUSED.
        const std::string why = std::strerror(errno);
        close(fd);
        return why;
    }
    // The request is HTTP/1.0 and does not ask to keep the connection, so the server closes it
    // after the reply. The loop below depends on that: it reads until read() returns 0.
    const std::string request = "GET " + path + " HTTP/1.0\r\nHost: phone\r\n\r\n";
    if (write(fd, request.data(), request.size()) < 0) ADD_FAILURE() << "cannot send";
    std::string reply;
    char buffer[65536];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) reply.append(buffer, static_cast<size_t>(got));
    close(fd);
    // The body begins behind the blank line; 4 is the length of the two line ends that make it.
    if (body) *body = reply.substr(reply.find("\r\n\r\n") + 4);
    return reply.substr(0, reply.find("\r\n"));
}

// The child's shelf by the child's login, as every command takes it.
TEST(WebPage, AChildsShelfByLogin) {
    if (!pageBuilt()) GTEST_SKIP() << "the web page was not built (emscripten is not installed)";
    const std::string home = fixture::scratch("web-child");
    const std::string login = ownLogin();
    // Set before the program is run, because qfsetup() copies the environment at its call.
    fixture::ScopedEnv shelves("FUNHAVEN_SHELVES", home + "/shelves");
    makeShelf(home);
    fixture::makeFolders(home + "/shelves");
    // The shelf is made under its usual name first and then moved to where the login leads. The
    // shelves folder has to exist by then, since rename() makes no folders.
    ASSERT_EQ(rename((home + "/S").c_str(), (home + "/shelves/" + login).c_str()), 0);
    const Outcome run = qfsetup(home, {"--child", login, "preview", "--html", "P"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(fixture::read(home + "/P/shelf.js").find("\"ICONS/A.ICO\""), std::string::npos);
    removeAll(home);
}

// qfsetup preview --html P --serve, until it is told to stop.
struct Served {
    // 0 when nothing was started; the destructor then has nothing to stop.
    GPid pid = 0;
    std::string said;
    int port = 0;

    Served(const std::string& home, std::vector<std::string> extra) {
        // Port 0 lets the system choose a free one, so test runs side by side do not collide. The
        // real number has to be read from what the program says.
        std::vector<std::string> all{QFSETUP_PROGRAM, "--shelf", "S", "preview", "--html", "P",
                                     "--serve",       "--port",  "0"};
        all.insert(all.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        gint out = -1;
        // Without G_SPAWN_DO_NOT_REAP_CHILD GLib would put a process in between, and the waitpid()
        // in the destructor would have no child to wait for.
        if (!g_spawn_async_with_pipes(home.c_str(), argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr,
                                      &pid, nullptr, &out, nullptr, nullptr))
            return;
        // Up to the line that says it listens.
        char c;
        while (said.find("Ctrl-C") == std::string::npos && read(out, &c, 1) == 1) said += c;
        close(out);
        const size_t at = said.find("http://127.0.0.1:");
        if (at != std::string::npos) port = std::atoi(said.c_str() + at + 17);
    }
    ~Served() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        // SIGTERM left to its default would show here as an end by signal. The program has to
        // catch it and leave with status 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        g_spawn_close_pid(pid);
    }
};

// The page served on 127.0.0.1 only, its own files only; with --lan on
// every address (127.0.0.2 stands for the network: tests reach no other
// computer), with the address to type.
TEST(WebPage, ServedOnThisComputerUnlessAskedForTheNetwork) {
    if (!pageBuilt()) GTEST_SKIP() << "the web page was not built (emscripten is not installed)";
    const std::string home = fixture::scratch("web-serve");
    makeShelf(home);
    {
        // The braces end this server's life before the one with --lan starts on the same folder P.
        // That second run also finds the page made by the first.
        Served served(home, {});
        ASSERT_GT(served.port, 0) << served.said;
        EXPECT_NE(served.said.find("on this computer only"), std::string::npos) << served.said;
        std::string body;
        EXPECT_EQ(httpGet("127.0.0.1", served.port, "/", &body), "HTTP/1.0 200 OK");
        // Asking for / gives index.html byte for byte.
        EXPECT_EQ(body, fixture::read(home + "/P/index.html"));
        const struct {
            // The served folder is the root, so /P/ names nothing in it, although P is the
            // folder's name on disk.
            std::string path, status;
        } asked[] = {{"/shelf.js", "HTTP/1.0 200 OK"},
                     {"/manifest.webmanifest", "HTTP/1.0 200 OK"},
                     {"/.funhaven-page", "HTTP/1.0 404 Not Found"},
                     {"/../S/QF_HAVEN.DAT", "HTTP/1.0 404 Not Found"},
                     {"/P/", "HTTP/1.0 404 Not Found"}};
        for (const auto& a : asked) EXPECT_EQ(httpGet("127.0.0.1", served.port, a.path), a.status) << a.path;
        EXPECT_EQ(httpGet("127.0.0.2", served.port, "/"), std::strerror(ECONNREFUSED));
    }
    {
        Served served(home, {"--lan"});
        ASSERT_NE(served.said.find("http://"), std::string::npos) << served.said;
        const size_t colon = served.said.find(':', served.said.find("http://") + 7);
        const int port = std::atoi(served.said.c_str() + colon + 1);
        EXPECT_EQ(httpGet("127.0.0.2", port, "/"), "HTTP/1.0 200 OK") << served.said;
    }
    removeAll(home);
}

// The code as the terminal shows it, read back by zbar as a phone would
// read it: the address.
TEST(WebPage, TheAddressAsAQrCode) {
    if (!fixture::exists("/usr/bin/zbarimg")) GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    const std::string address = "http://192.168.1.20:8000/";
    std::vector<std::string> rows;  // one per module row, '#' dark
    const std::string code = qfsetup::qrText(address, false);
    // Each line of text carries two rows of modules, one in the upper and one in the lower half of
    // its characters. The inner loop looks only for the line end, so each line, the last included,
    // must have one.
    for (size_t at = 0; at < code.size();) {
        std::string top, bottom;
        // A space is one byte and each block character three bytes in UTF-8, so the step depends
        // on what stands at this position. A full block followed by an upper half and a space
        // gives ##. for the top row and #.. for the bottom row.
        for (; code[at] != '\n'; at += code[at] == ' ' ? 1u : 3u) {
            const std::string c = code.substr(at, code[at] == ' ' ? 1u : 3u);
            top += c == "\u2580" || c == "\u2588" ? '#' : '.';
            bottom += c == "\u2584" || c == "\u2588" ? '#' : '.';
        }
        rows.push_back(top);
        rows.push_back(bottom);
        ++at;
    }
    // Four pixels a module, black on white.
    constexpr int scale = 4;
    const size_t width = rows[0].size() * scale;
    // A binary grey picture: a short text header, then one byte for each pixel, 0 black and 255
    // white. Every module becomes a square of 4 by 4 pixels, so 30 modules make a width of 120.
    std::string image = "P5 " + std::to_string(width) + " " + std::to_string(rows.size() * scale) + " 255\n";
    for (const std::string& row : rows)
        for (int i = 0; i < scale; ++i)
            for (const char module : row) image += std::string(scale, module == '#' ? '\0' : '\xff');
    const std::string home = fixture::scratch("web-qr");
    fixture::write(home + "/code.pgm", image);
    gchar* out = nullptr;
    // The picture is named without a folder because the spawn below starts zbarimg in home. The
    // cast is needed only for the type g_spawn_sync declares.
    const gchar* argv[] = {"/usr/bin/zbarimg", "--raw", "-q", "code.pgm", nullptr};
    gint status = 0;
    ASSERT_TRUE(g_spawn_sync(home.c_str(), const_cast<gchar**>(argv), nullptr, G_SPAWN_STDERR_TO_DEV_NULL, nullptr,
                             nullptr, &out, nullptr, &status, nullptr));
    // With --raw zbarimg prints the text of the code alone and a line end after it. out may be
    // null, and std::string must not be built from that.
    EXPECT_EQ(std::string(out ? out : ""), address + "\n");
    g_free(out);
    removeAll(home);
}

}  // namespace
