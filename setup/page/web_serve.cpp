/*
 * Serves a finished page folder over HTTP with libsoup until Ctrl-C or SIGTERM. parseHtmlArguments
 * turns the command's words into a folder and ServeOptions; serveWebPage opens that folder once,
 * starts listening, prints the address and runs a GLib main loop. During the loop answer handles
 * each request, reading the file afresh through the shared folder descriptor, so a page made again
 * in the same folder is seen without a restart. The descriptor must therefore stay open until the
 * server is gone.
 */
#include "setup/page/web_serve.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <glib-unix.h>
#include <ifaddrs.h>
#include <libsoup/soup.h>
#include <net/if.h>
#include <qrencode.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "setup/core/i18n.h"
#include "setup/page/web_page.h"

namespace qfsetup {

namespace {

constexpr int usualPort = 8000;
// 16 MB, that is 16777216 bytes. A larger file is answered as not found, so a page file that
// outgrows this needs a higher limit.
constexpr off_t largestPageFile = 16 << 20;

// Handed to answer as its user data. It lives on serveWebPage's stack, so the server must not
// outlive that call.
struct Page {
    int folder = -1;
};

// Browsers go by these types strictly because answer sends nosniff, so a new kind of file in
// webPageFiles needs its type here. A name without a dot makes rfind give npos, and npos + 1 is 0:
// the whole name is then compared and ends as octet-stream.
const char* contentType(const std::string& name) {
    const std::string extension = name.substr(name.rfind('.') + 1);
    if (extension == "html") return "text/html; charset=utf-8";
    if (extension == "js") return "text/javascript; charset=utf-8";
    if (extension == "wasm") return "application/wasm";
    if (extension == "webmanifest") return "application/manifest+json";
    if (extension == "png") return "image/png";
    return "application/octet-stream";
}

bool readPageFile(int folder, const std::string& name, std::string& bytes) {
    // O_NONBLOCK keeps the open from waiting for a writer if the name is a pipe; the S_ISREG test
    // then turns it away. For a regular file the flag changes nothing.
    const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= largestPageFile;
    if (ok) {
        bytes.assign(static_cast<size_t>(info.st_size), '\0');
        size_t done = 0;
        // The size is fixed by fstat: a file that shrinks meanwhile gives a read of 0 and fails,
        // rather than being sent padded with zeros. An empty file skips the loop and succeeds.
        while (ok && done < bytes.size()) {
            const ssize_t got = read(fd, &bytes[done], bytes.size() - done);
            if (got < 0 && errno == EINTR) continue;
            ok = got > 0;
            if (ok) done += static_cast<size_t>(got);
        }
    }
    close(fd);
    return ok;
}

// Only the page's own files, by their names: no listing, no other path.
void answer(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer data) {
    const Page* page = static_cast<const Page*>(data);
    const std::string method = soup_server_message_get_method(message);
    if (method != "GET" && method != "HEAD") {
        soup_server_message_set_status(message, SOUP_STATUS_METHOD_NOT_ALLOWED, nullptr);
        return;
    }
    // "/" and a null path mean index.html; otherwise the leading slash is dropped, so "/room.js"
    // becomes "room.js". The name must equal a listed one before readPageFile runs, so a path with
    // a further slash or ".." never reaches openat.
    std::string name = path && std::strcmp(path, "/") != 0 ? path + 1 : "index.html";
    bool known = false;
    for (const std::string& file : webPageFiles()) known = known || file == name;
    std::string bytes;
    if (!known || !readPageFile(page->folder, name, bytes)) {
        soup_server_message_set_status(message, SOUP_STATUS_NOT_FOUND, nullptr);
        return;
    }
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
    // no-cache lets a browser keep a file but makes it ask again before using it, so a remade
    // shelf.js is not hidden by an old copy.
    soup_message_headers_replace(headers, "Cache-Control", "no-cache");
    soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
    // SOUP_MEMORY_COPY is needed because bytes ends with this call, before the body is sent. HEAD
    // takes the same path; libsoup leaves the body out.
    soup_server_message_set_response(message, contentType(name), SOUP_MEMORY_COPY, bytes.data(), bytes.size());
    soup_server_message_set_status(message, SOUP_STATUS_OK, nullptr);
}

// The address a phone on the same network can reach: this computer's first
// IPv4 address that is up and not its own loopback.
std::string networkAddress() {
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return "";
    std::string found;
    for (const ifaddrs* a = all; a && found.empty(); a = a->ifa_next) {
        // ifa_addr can be null for an interface without an address, so it is tested before its
        // family is read.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !(a->ifa_flags & IFF_UP) ||
            (a->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN];
        if (inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text))
            found = text;
    }
    freeifaddrs(all);
    return found;
}

// Keeping the source alive matters: serveWebPage removes it by its id afterwards, and GLib
// complains about an id already gone. A second Ctrl-C merely asks the loop to quit again.
gboolean stop(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_CONTINUE;  // removed once the loop has ended
}

// lan chooses between every interface and loopback alone; port 0 lets the system pick a free one.
// The error's text is copied into why before g_clear_error frees it.
Done listen(SoupServer* server, bool lan, int port) {
    GError* failed = nullptr;
    const guint asked = static_cast<guint>(port);
    const bool ok = lan ? soup_server_listen_all(server, asked, SOUP_SERVER_LISTEN_IPV4_ONLY, &failed)
                        : soup_server_listen_local(server, asked, SOUP_SERVER_LISTEN_IPV4_ONLY, &failed);
    if (ok) return {};
    const std::string why = printed(_("cannot serve the page on port %d: %s"), port, failed ? failed->message : "");
    g_clear_error(&failed);
    return refuse(why);
}

// The port is read back from the server because after listening on 0 only the server knows it. The
// list and its URIs belong to the caller, hence the full free.
int listeningPort(SoupServer* server) {
    GSList* uris = soup_server_get_uris(server);
    const int port = uris ? g_uri_get_port(static_cast<GUri*>(uris->data)) : 0;
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    return port;
}

}  // namespace

// args[0] is skipped. The caller must start with folder empty and options.port negative: a filled
// folder makes the next plain word an error, and a port of 0 or more counts as --port having been
// given.
Done parseHtmlArguments(const std::vector<std::string>& args, std::string& folder, bool& serve, ServeOptions& options) {
    std::string wrong;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--serve") {
            serve = true;
        } else if (a == "--lan") {
            options.lan = true;
        } else if (a == "--port") {
            char* end = nullptr;
            const long port = i + 1 < args.size() ? std::strtol(args[i + 1].c_str(), &end, 10) : -1;
            // end stays null when no word follows --port, and that test must come first so args[i
            // + 1] is not touched. The others refuse a word without digits, trailing text as in
            // "80x", and numbers out of range; strtol clamps a huge number, which is out of range
            // too.
            if (!end || end == args[i + 1].c_str() || *end || port < 0 || port > 65535) {
                wrong = _("--port needs a port number from 0 (any free one) to 65535");
                return refuse(wrong);
            }
            options.port = static_cast<int>(port);
            ++i;
        } else if (folder.empty() && !a.empty() && a[0] != '-') {
            folder = a;
        } else {
            wrong = printed(_("preview --html takes one folder and --serve, --lan, --port, not %s"), a.c_str());
            return refuse(wrong);
        }
    }
    if (folder.empty()) {
        wrong = _("preview --html needs the folder to write the page into");
        return refuse(wrong);
    }
    // Tested after all the words are read, so --lan may stand before --serve.
    if ((options.lan || options.port >= 0) && !serve) {
        wrong = _("--lan and --port are for --serve");
        return refuse(wrong);
    }
    return {};
}

std::string qrText(const std::string& text, bool colours) {
    // Version 0 lets the library take the smallest code that fits the text at the lowest error
    // correction, which keeps it small on a terminal. A failure gives empty text, and the address
    // is still printed without a code.
    QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!code) return "";
    constexpr int quiet = 2;  // light modules around the code, for the scanner
    const int size = code->width + 2 * quiet;
    // Takes coordinates that include the quiet border and answers light for anything outside the
    // code. In libqrencode the lowest bit of a module's byte is its colour.
    auto dark = [&](int x, int y) {
        x -= quiet;
        y -= quiet;
        return x >= 0 && y >= 0 && x < code->width && y < code->width && (code->data[y * code->width + x] & 1);
    };
    // Dark modules as black on white where the terminal takes colours;
    // else drawn as blocks on the page's own light background.
    static const char* const blocks[] = {" ", "\u2584", "\u2580", "\u2588"};
    std::string out;
    // One line of text carries two rows of modules. A code 25 wide makes size 29 and so 15 lines;
    // the last asks for row 29, which dark reports as light.
    for (int y = 0; y < size; y += 2) {
        if (colours) out += "\033[30;47m";
        // The upper module adds 2 and the lower 1, so index 2 is the upper half block, 1 the lower
        // half, 3 the full block and 0 a space.
        for (int x = 0; x < size; ++x) out += blocks[(dark(x, y) ? 2 : 0) + (dark(x, y + 1) ? 1 : 0)];
        if (colours) out += "\033[0m";
        out += "\n";
    }
    QRcode_free(code);
    return out;
}

Done serveWebPage(const std::string& folder, const ServeOptions& options) {
    Page page;
    page.folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (page.folder < 0)
        return refuse(printed(_("cannot open the page's folder %s: %s"), folder.c_str(), std::strerror(errno)));
    SoupServer* server = soup_server_new("server-header", "funhaven", nullptr);
    soup_server_add_handler(server, nullptr, answer, &page, nullptr);
    Done listening = listen(server, options.lan, options.port < 0 ? usualPort : options.port);
    // Only when no port was asked for does a failure on 8000 lead to a second try on any free
    // port. A port the user named is not quietly swapped for another.
    if (!listening && options.port < 0) listening = listen(server, options.lan, 0);
    if (listening) {
        const int port = listeningPort(server);
        const std::string here = "http://127.0.0.1:" + std::to_string(port) + "/";
        const std::string network = options.lan ? networkAddress() : "";
        if (!options.lan) {
            std::cout << printed(_("The page is served on this computer only: open %s (for a phone or a tablet on "
                                   "your network: --lan)."),
                                 here.c_str())
                      << "\n";
        } else if (network.empty()) {
            std::cout << printed(_("This computer has no network address a phone could reach; on this computer open "
                                   "%s."),
                                 here.c_str())
                      << "\n";
        } else {
            const std::string there = "http://" + network + ":" + std::to_string(port) + "/";
            std::cout << printed(_("On the phone or the tablet, on the same network as this computer, open %s or "
                                   "scan this code (anyone on this network can open the page while it is served):"),
                                 there.c_str())
                      << "\n"
                      << qrText(there, isatty(STDOUT_FILENO) != 0);
        }
        // std::endl flushes, so the address appears before the loop blocks even when output goes
        // to a pipe.
        std::cout << _("Ctrl-C stops serving it.") << std::endl;
        GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
        // GLib runs stop from the main loop and not inside the signal handler, so it may call
        // g_main_loop_quit.
        const guint interrupt = g_unix_signal_add(SIGINT, stop, loop);
        const guint terminate = g_unix_signal_add(SIGTERM, stop, loop);
        g_main_loop_run(loop);
        // The sources hold a bare pointer to loop, so they go before it is released.
        g_source_remove(interrupt);
        g_source_remove(terminate);
        g_main_loop_unref(loop);
        soup_server_disconnect(server);
    }
    // Also reached when listening failed. The server is released before the descriptor is closed,
    // since answer reads through it.
    g_object_unref(server);
    close(page.folder);
    return listening;
}

}  // namespace qfsetup
