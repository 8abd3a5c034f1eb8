// Whole runs of the room against hostile lists, hostile icon files and
// faults of the host. In every case the room must stay up and usable, end
// the way a child or a parent expects, and leave the folder exactly as it
// found it.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "scenery/shelf.h"
#include "tests/hostile/folder_snapshot.h"
#include "tests/launcher/room_fixture.h"

namespace {

const std::string farewell = "\nThank you for using Quillabee's Funhaven.\n";
const std::string listName = "/QF_HAVEN.DAT";

// A click in the middle of slot index.
std::string clickSlot(int time, int index) {
    const SlotPosition at = iconSlot(index);
    return "at " + std::to_string(time) + " click " + std::to_string(at.x + 16) + " " + std::to_string(at.y + 16) +
           "\n";
}

std::string garbage(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// A first entry with a red icon, so a good entry is always there to click.
const std::string goodLine = entry("GAME.EXE", "*", "RED.ICO");
// Entry 1 carries the icon under test between two good ones.
std::string iconList(const std::string& icon) { return goodLine + entry("GAME.EXE", "*", icon) + goodLine; }

void writeList(const std::string& folder, const std::string& bytes) { writeFile(folder + listName, bytes); }

struct Hostile {
    const char* name;
    std::function<void(const std::string& folder)> setUp;  // RED.ICO is there already
    std::string scenario;
    int status;
    bool farewellText;
    bool welcome = false;       // the screen shows the welcome text, as with no list at all
    int iconPixels = -2;        // slot 1: -1 the previous icon (red); n >= 0 n green pixels, then white
    bool errorText = false;     // "Error" at the top-left of the screen
    bool unprivileged = false;  // run as an ordinary user, so permissions bite even for root
};

std::ostream& operator<<(std::ostream& out, const Hostile& h) { return out << h.name; }

constexpr int noIconCheck = -2, previousIcon = -1;

// An icon whose first n pixels are green ("c") and whose file is n bytes long.
void greenIcon(const std::string& folder, const std::string& name, size_t n) {
    writeFile(folder + "/" + name, std::string(n, 'c'));
}

// An icon path of length bytes relative to the folder, made of folders of
// at most 200 bytes; the folders are created.
std::string longPath(const std::string& folder, size_t length) {
    std::string path;
    while (length - path.size() > 201) {
        path += std::string(200, 'd');
        mkdir((folder + "/" + path).c_str(), 0755);
        path += "/";
    }
    return path + std::string(length - path.size(), 'i');
}

const Hostile hostileCases[] = {
    // Lists.
    {"list_binary_garbage_after_a_good_line", [](const std::string& f) { writeList(f, goodLine + garbage(65536, 1)); },
     clickSlot(1, 0), 40, false},
    {"list_of_binary_garbage_only_times_out", [](const std::string& f) { writeList(f, garbage(65536, 2)); }, "", 41,
     false},
    {"list_with_nul_bytes", [](const std::string& f) { writeList(f, goodLine + std::string(5000, '\0') + "\n"); },
     clickSlot(1, 0), 40, false},
    {"list_with_a_one_megabyte_first_token",
     [](const std::string& f) { writeList(f, std::string(1 << 20, 'x') + " COMMAND.COM * Title RED.ICO\n"); },
     clickSlot(1, 0), 40, true},
    {"list_of_ten_thousand_lines",
     [](const std::string& f) {
         std::string list;
         for (int i = 0; i < 10000; ++i) list += goodLine;
         writeList(f, list);
     },
     clickSlot(1, 39), 1, false},
    {"list_of_only_white_space", [](const std::string& f) { writeList(f, " \t\r\n\v\f\n\r\n   \n"); }, "at 1 type n\n",
     0, true, true},
    {"list_with_mixed_line_ends",
     [](const std::string& f) {
         writeList(f, "A GAME.EXE * T RED.ICO\rB GAME.EXE * T RED.ICO\r\n\rC COMMAND.COM * T RED.ICO\n\r");
     },
     clickSlot(1, 2), 38, true},
    {"list_with_ctrl_z_in_the_middle",
     [](const std::string& f) { writeList(f, goodLine + "\x1a" + goodLine + goodLine); },
     clickSlot(1, 1) + clickSlot(2, 0), 40, false},
    {"list_whose_last_line_has_three_tokens",
     // The short entry's password is "*": it is granted like any other.
     [](const std::string& f) { writeList(f, goodLine + "Games GAME.EXE *"); }, clickSlot(1, 1), 39, false},
    {"list_whose_last_line_has_four_tokens",
     // The entry has a password, "Title", that no typing can match.
     [](const std::string& f) { writeList(f, goodLine + "Games GAME.EXE Title X"); },
     clickSlot(1, 1) + "at 2 type Title\nat 2 key 13\n" + clickSlot(3, 0), 40, false},
    {"password_of_nine_bytes_keeps_eight",
     // The ninth typed key only beeps, so the whole word still opens it.
     [](const std::string& f) { writeList(f, entry("GAME.EXE", stored("secret123"), "RED.ICO") + goodLine); },
     clickSlot(1, 0) + "at 2 type wrong\nat 2 key 13\n" + clickSlot(3, 0) + "at 4 type secret123\nat 4 key 13\n", 40,
     false},
    {"password_of_forty_bytes",
     [](const std::string& f) { writeList(f, entry("GAME.EXE", garbage(40, 3)) + goodLine); },
     clickSlot(1, 0) + "at 2 type abc\nat 2 key 13\n" + clickSlot(3, 1), 39, false},
    {"icon_path_of_259_bytes_fits",
     [](const std::string& f) {
         const std::string path = longPath(f, 259);
         greenIcon(f, path, 1024);
         writeList(f, iconList(path));
     },
     clickSlot(1, 1), 39, false, false, 1024},
    {"icon_path_of_260_bytes_is_cut_to_259",
     [](const std::string& f) {
         const std::string path = longPath(f, 260);
         greenIcon(f, path.substr(0, 259), 100);
         greenIcon(f, path, 1024);
         writeList(f, iconList(path));
     },
     clickSlot(1, 1), 39, false, false, 100},
    {"icon_path_of_5000_bytes", [](const std::string& f) { writeList(f, iconList(std::string(5000, 'i'))); },
     clickSlot(1, 1), 39, false, false, previousIcon},
    // Icon files.
    {"icon_missing", [](const std::string& f) { writeList(f, iconList("GONE.ICO")); }, clickSlot(1, 1), 39, false,
     false, previousIcon},
    {"icon_empty",
     [](const std::string& f) {
         greenIcon(f, "I.ICO", 0);
         writeList(f, iconList("I.ICO"));
     },
     clickSlot(1, 1), 39, false, false, 0},
    {"icon_of_one_byte",
     [](const std::string& f) {
         greenIcon(f, "I.ICO", 1);
         writeList(f, iconList("I.ICO"));
     },
     clickSlot(1, 1), 39, false, false, 1},
    {"icon_of_1023_bytes",
     [](const std::string& f) {
         greenIcon(f, "I.ICO", 1023);
         writeList(f, iconList("I.ICO"));
     },
     clickSlot(1, 1), 39, false, false, 1023},
    {"icon_of_1024_bytes",
     [](const std::string& f) {
         greenIcon(f, "I.ICO", 1024);
         writeList(f, iconList("I.ICO"));
     },
     clickSlot(1, 1), 39, false, false, 1024},
    {"icon_of_one_megabyte",
     [](const std::string& f) {
         writeFile(f + "/I.ICO", std::string(1024, 'c') + garbage((1 << 20) - 1024, 4));
         writeList(f, iconList("I.ICO"));
     },
     clickSlot(1, 1), 39, false, false, 1024},
    {"icon_is_a_directory",
     [](const std::string& f) {
         mkdir((f + "/I.ICO").c_str(), 0755);
         writeList(f, iconList("I.ICO"));
     },
     clickSlot(1, 1), 39, false, false, previousIcon},
    {"icon_is_a_fifo_without_writer",
     [](const std::string& f) {
         mkfifo((f + "/I.ICO").c_str(), 0644);
         writeList(f, iconList("I.ICO"));
     },
     clickSlot(1, 1), 39, false, false, previousIcon},
    {"icon_is_a_link_to_dev_zero",
     [](const std::string& f) {
         symlink("/dev/zero", (f + "/I.ICO").c_str());
         writeList(f, iconList("I.ICO"));
     },
     clickSlot(1, 1), 39, false, false, previousIcon},
    {"icon_is_a_link_loop",
     [](const std::string& f) {
         symlink("I.ICO", (f + "/I.ICO").c_str());
         writeList(f, iconList("I.ICO"));
     },
     clickSlot(1, 1), 39, false, false, previousIcon},
    {"icon_unreadable_by_permissions",
     [](const std::string& f) {
         greenIcon(f, "I.ICO", 1024);
         chmod((f + "/I.ICO").c_str(), 0);
         writeList(f, iconList("I.ICO"));
     },
     clickSlot(1, 1), 39, false, false, previousIcon, false, true},
    {"icon_read_only_still_shows",
     [](const std::string& f) {
         greenIcon(f, "I.ICO", 1024);
         chmod((f + "/I.ICO").c_str(), 0444);
         writeList(f, iconList("I.ICO"));
     },
     clickSlot(1, 1), 39, false, false, 1024, false, true},
    {"icon_whose_read_fails",
     // Opens as a plain file, but reading it fails at once: the first pixel
     // takes the failed read, the rest keeps the previous icon.
     [](const std::string& f) { writeList(f, iconList("/proc/self/mem")); }, clickSlot(1, 1), 39, false, false,
     noIconCheck, true},
    // The list itself.
    {"list_is_a_directory",
     [](const std::string& f) {
         mkdir((f + listName).c_str(), 0755);
         writeList(f + listName, goodLine);
     },
     "at 1 type n\n", 0, true, true},
    {"list_unreadable_by_permissions",
     [](const std::string& f) {
         writeList(f, goodLine);
         chmod((f + listName).c_str(), 0);
     },
     "at 1 type n\n", 0, true, true, noIconCheck, false, true},
    {"list_is_a_fifo_without_writer", [](const std::string& f) { mkfifo((f + listName).c_str(), 0644); },
     "at 1 type n\n", 0, true, true},
    {"list_is_a_link_to_dev_zero", [](const std::string& f) { symlink("/dev/zero", (f + listName).c_str()); },
     "at 1 type n\n", 0, true, true},
    {"list_whose_read_fails",
     // A plain file by its kind, but no byte of it can be read.
     [](const std::string& f) { symlink("/proc/self/mem", (f + listName).c_str()); }, "at 1 type n\n", 0, true, true},
    {"list_is_a_link_loop", [](const std::string& f) { symlink("QF_HAVEN.DAT", (f + listName).c_str()); },
     "at 1 type n\n", 0, true, true},
    // Faults of the host.
    {"no_display", [](const std::string& f) { writeList(f, goodLine); }, "display none\n", 0, false},
    {"no_mouse_and_no_list", [](const std::string&) {}, "mouse none\n", 0, false},
    {"closed_while_the_password_box_is_open",
     [](const std::string& f) { writeList(f, entry("GAME.EXE", stored("cat"), "RED.ICO")); },
     clickSlot(1, 0) + "at 2 type ca\nat 3 close\n", 0, false},
    {"closed_before_the_first_pass", [](const std::string& f) { writeList(f, goodLine); }, "at 0 close\n", 0, false},
    {"closed_at_the_welcome_question", [](const std::string&) {}, "at 1 close\n", 0, false},
    {"closed_while_waiting_for_a_key_in_the_visit", [](const std::string&) {}, "at 1 type y\nat 5 close\n", 0, false},
    {"pointer_far_outside_the_screen", [](const std::string& f) { writeList(f, goodLine); },
     "at 1 move -5000 -5000\nat 2 move 70000 70000\nat 3 press left\nat 4 release left\n" + clickSlot(5, 0), 40, false},
    {"a_flood_of_keys_in_the_room", [](const std::string& f) { writeList(f, goodLine); },
     "at 1 type " + std::string(2000, 'k') + "\n" + clickSlot(2, 0), 40, false},
    {"a_flood_of_keys_in_the_password_box",
     [](const std::string& f) { writeList(f, entry("GAME.EXE", stored("cat"), "RED.ICO") + goodLine); },
     // A full keyboard buffer drops what comes after, as a PC's does, so
     // Enter comes on its own.
     clickSlot(1, 0) + "at 2 type " + std::string(300, 'k') + "\nat 3 key 13\n" + clickSlot(4, 1), 39, false},
    {"the_day_ends_while_the_room_waits", [](const std::string& f) { writeList(f, goodLine); },
     "clock 23:59:30\n" + clickSlot(90, 0), 40, false},
};

// Drops to an ordinary user for one run, so that a file without read
// permission is unreadable even when the tests run as root.
class OrdinaryUser {
  public:
    explicit OrdinaryUser(bool wanted) {
        if (!wanted || geteuid() != 0) return;
        const passwd* nobody = getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        dropped = seteuid(uid) == 0;
        failed = !dropped;
    }
    ~OrdinaryUser() {
        if (dropped && seteuid(0) != 0) std::abort();
    }
    bool failed = false;

  private:
    bool dropped = false;
};

RoomRun runAs(bool unprivileged, const std::string& folder, const std::string& scenario) {
    OrdinaryUser user(unprivileged);
    if (user.failed) ADD_FAILURE() << "could not drop to an ordinary user";
    return runRoom(folder, scenario);
}

const std::vector<uint8_t>& welcomeFrame() {
    static const std::vector<uint8_t> frame = runRoom(freshFolder("no-list"), "at 1 type n\n").frame;
    return frame;
}

int slotPixel(const RoomRun& run, int index, int c, int r) {
    const SlotPosition at = iconSlot(index);
    return run.pixel(at.x + c, at.y + r);
}

class HostileRuns : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileRuns, TheRoomStaysUpAndTheFolderUntouched) {
    const Hostile& h = GetParam();
    const std::string folder = freshFolder(h.name);
    chmod(folder.c_str(), 0755);  // an ordinary user must be able to enter it
    writeFile(folder + "/RED.ICO", plainIcon('e'));
    h.setUp(folder);
    const FolderSnapshot before = snapshotFolder(folder);

    const RoomRun run = runAs(h.unprivileged, folder, h.scenario);

    EXPECT_EQ(run.status, h.status);
    EXPECT_EQ(run.output.find(farewell) != std::string::npos, h.farewellText) << run.output;
    if (h.welcome) {
        EXPECT_TRUE(run.frame == welcomeFrame()) << "the welcome text is not what shows";
    }
    if (h.iconPixels != noIconCheck) {
        for (int k = 0; k < 1024; ++k) {
            const int expected = h.iconPixels == previousIcon ? 4 : (k < h.iconPixels ? 2 : 15);
            ASSERT_EQ(slotPixel(run, 1, k / 32, k % 32), expected) << "icon pixel " << k;
        }
    }
    if (h.errorText) {
        int white = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 40; ++x) white += run.pixel(x, y) == 15;
        EXPECT_GT(white, 20) << "no \"Error\" at the top-left";
        EXPECT_EQ(slotPixel(run, 1, 0, 0), 15);
        EXPECT_EQ(slotPixel(run, 1, 0, 1), 4);
    }
    EXPECT_TRUE(before == snapshotFolder(folder)) << "the folder changed";
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileRuns, ::testing::ValuesIn(hostileCases),
                         [](const ::testing::TestParamInfo<Hostile>& param) { return std::string(param.param.name); });

}  // namespace
