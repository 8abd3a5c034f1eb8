// Time to turn icons into shelf icons, as qfsetup does when a parent adds 40
// programs: find the picture in the icon themes, load it, convert it.
//   icon_bench [--count N] [--size S] [--dump FOLDER] ICON...
// ICON is an icon name or a picture file; the list is repeated up to N
// conversions (40). --size takes the theme's picture nearest S pixels in
// place of the one qfsetup picks. --dump writes, for each ICON, the source picture
// (FOLDER/K.source.png, scalable ones drawn at 256 px) and the shelf icon
// (FOLDER/K.icon.png), and FOLDER/list.txt with "K NAME FILE" per line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "setup/icons/icon_convert.h"
#include "setup/icons/icon_theme.h"

namespace {

int usage() {
    std::cerr << "usage: icon_bench [--count N] [--size S] [--dump FOLDER] ICON...\n";
    return 2;
}

bool savePng(GdkPixbuf* picture, const std::string& path) {
    GError* error = nullptr;
    if (gdk_pixbuf_save(picture, path.c_str(), "png", &error, nullptr)) return true;
    std::cerr << "icon_bench: cannot write " << path << ": " << (error ? error->message : "unknown error") << "\n";
    if (error) g_error_free(error);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    int count = 40, size = 0;
    std::string dump;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--count" && i + 1 < argc) {
            count = std::atoi(argv[++i]);
            if (count < 1) return usage();
        } else if (a == "--size" && i + 1 < argc) {
            size = std::atoi(argv[++i]);
            if (size < 1) return usage();
        } else if (a == "--dump" && i + 1 < argc) {
            dump = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            return usage();
        } else {
            names.push_back(a);
        }
    }
    if (names.empty()) return usage();

    const auto start = std::chrono::steady_clock::now();
    const qfsetup::IconSearch search = qfsetup::defaultIconSearch();
    std::vector<std::string> found, kept;
    for (const std::string& name : names) {
        const std::string path = size ? qfsetup::findIcon(name, search, size) : qfsetup::findIconSource(name, search);
        if (path.empty()) {
            std::cerr << "icon_bench: no icon " << name << " in the icon themes; left out\n";
            continue;
        }
        found.push_back(path);
        kept.push_back(name);
    }
    if (found.empty()) return 1;
    int converted = 0;
    while (converted < count) {
        for (size_t k = 0; k < found.size() && converted < count; ++k, ++converted) {
            const auto out = qfsetup::convertImage(found[k]);
            if (!out) {
                std::cerr << "icon_bench: " << out.why() << "\n";
                return 1;
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d icons from %zu pictures: %.3f s (%.1f ms each)\n", count, found.size(), seconds,
                1000 * seconds / count);

    if (dump.empty()) return 0;
    std::ofstream list(dump + "/list.txt");
    for (size_t k = 0; k < found.size(); ++k) {
        const auto made = qfsetup::convertImage(found[k]);
        if (!made) return 1;
        const qfsetup::ConvertedIcon& out = *made;
        const std::string stem = dump + "/" + std::to_string(k);
        if (!savePng(out.original.get(), stem + ".source.png")) return 1;
        if (!savePng(qfsetup::iconPixbuf(out.icon).get(), stem + ".icon.png")) return 1;
        list << k << " " << kept[k] << " " << found[k] << "\n";
    }
    if (!list) {
        std::cerr << "icon_bench: cannot write " << dump << "/list.txt\n";
        return 1;
    }
    return 0;
}
