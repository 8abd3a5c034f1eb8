// The tests' pointer and keyboard on a Wayland compositor: a virtual
// pointer and a virtual keyboard that give the seat its pointer and its
// keyboard (a headless compositor has neither), for the whole test, with
// one keymap (a keyboard made for each key brings a new keymap each time,
// which SDL 2.26's Wayland keyboard does not always survive). Follows the
// lines on standard input until it ends:
//   move X Y W H    to (X, Y) on an output of W x H
//   press / release [right|middle]   the left button, or the one named
//   wheel up|down   one step of the wheel
//   keys NAME...    the keys named (xkb keysym names, "ctrl", "alt",
//                   "shift", "logo" for the left modifiers) pressed in
//                   order and released in reverse
// Each line is sent whole; "ok" on standard output once it is.
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "virtual-keyboard-client.h"
#include "virtual-pointer-client.h"
// The scanner's C, in this one file, after the declarations that give it C
// linkage; its export markings mean nothing in a program.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#include "virtual-keyboard-protocol.inc"
#include "virtual-pointer-protocol.inc"
#pragma GCC diagnostic pop

namespace {

wl_seat* seat = nullptr;
zwlr_virtual_pointer_manager_v1* manager = nullptr;
zwp_virtual_keyboard_manager_v1* keyboards = nullptr;

void global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}
void globalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener listener = {global, globalRemove};

uint32_t now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<uint32_t>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

struct Keyboard {
    zwp_virtual_keyboard_v1* device;
    xkb_keymap* keymap;
    xkb_state* state;
};

// The US keymap, handed to the compositor once.
bool startKeyboard(Keyboard& k) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    k.keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    if (!k.keymap) return false;
    k.state = xkb_state_new(k.keymap);
    char* text = xkb_keymap_get_as_string(k.keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    const size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    const bool written = fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size);
    free(text);
    if (!written) return false;
    k.device = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards, seat);
    zwp_virtual_keyboard_v1_keymap(k.device, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, static_cast<uint32_t>(size));
    close(fd);
    return true;
}

// The first key whose first level gives the keysym named; 0 for none.
xkb_keycode_t keyFor(const Keyboard& k, const std::string& name) {
    const char* alias = name == "ctrl"    ? "Control_L"
                        : name == "alt"   ? "Alt_L"
                        : name == "shift" ? "Shift_L"
                        : name == "logo"  ? "Super_L"
                                          : name.c_str();
    const xkb_keysym_t wanted = xkb_keysym_from_name(alias, XKB_KEYSYM_NO_FLAGS);
    if (wanted == XKB_KEY_NoSymbol) return 0;
    for (xkb_keycode_t code = xkb_keymap_min_keycode(k.keymap); code <= xkb_keymap_max_keycode(k.keymap); ++code) {
        const xkb_keysym_t* syms = nullptr;
        const int n = xkb_keymap_key_get_syms_by_level(k.keymap, code, 0, 0, &syms);
        for (int i = 0; i < n; ++i)
            if (syms[i] == wanted) return code;
    }
    // A keysym of another level (XF86Switch_VT_2 is Ctrl+Alt+F2): not typed.
    return 0;
}

void sendKey(Keyboard& k, xkb_keycode_t code, bool down) {
    zwp_virtual_keyboard_v1_key(k.device, now(), code - 8,
                                down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    xkb_state_update_key(k.state, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    zwp_virtual_keyboard_v1_modifiers(k.device, xkb_state_serialize_mods(k.state, XKB_STATE_MODS_DEPRESSED),
                                      xkb_state_serialize_mods(k.state, XKB_STATE_MODS_LATCHED),
                                      xkb_state_serialize_mods(k.state, XKB_STATE_MODS_LOCKED),
                                      xkb_state_serialize_layout(k.state, XKB_STATE_LAYOUT_EFFECTIVE));
}

// "keys ctrl alt BackSpace": false for a name no key gives.
bool typeKeys(Keyboard& k, const char* line) {
    std::vector<xkb_keycode_t> codes;
    char name[64];
    int used = 0;
    while (std::sscanf(line, "%63s%n", name, &used) == 1) {
        line += used;
        const xkb_keycode_t code = keyFor(k, name);
        if (code == 0) {
            std::fprintf(stderr, "wayland_pointer: no key gives %s\n", name);
            return false;
        }
        codes.push_back(code);
    }
    for (xkb_keycode_t code : codes) sendKey(k, code, true);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) sendKey(k, *code, false);
    return true;
}

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fputs("wayland_pointer: no Wayland display: WAYLAND_DISPLAY names none\n", stderr);
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, nullptr);
    wl_display_roundtrip(display);
    Keyboard keyboard{};
    if (!seat || !manager || !keyboards) {
        std::fputs("wayland_pointer: no virtual pointer or keyboard: the compositor offers none\n", stderr);
        return 1;
    }
    if (!startKeyboard(keyboard)) {
        std::fputs("wayland_pointer: no keymap: xkbcommon made none\n", stderr);
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
    wl_display_roundtrip(display);
    std::puts("ok");
    std::fflush(stdout);
    char line[128];
    while (std::fgets(line, sizeof line, stdin)) {
        unsigned x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(line, "move %u %u %u %u", &x, &y, &w, &h) == 4) {
            zwlr_virtual_pointer_v1_motion_absolute(pointer, now(), x, y, w, h);
        } else if (std::strncmp(line, "keys ", 5) == 0) {
            if (!typeKeys(keyboard, line + 5)) continue;
        } else if (std::strncmp(line, "press", 5) == 0 || std::strncmp(line, "release", 7) == 0) {
            const uint32_t button = std::strstr(line, "right")    ? BTN_RIGHT
                                    : std::strstr(line, "middle") ? BTN_MIDDLE
                                                                  : BTN_LEFT;
            zwlr_virtual_pointer_v1_button(
                pointer, now(), button,
                line[0] == 'p' ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
        } else if (std::strncmp(line, "wheel ", 6) == 0) {
            const int step = std::strstr(line, "up") ? -1 : 1;
            zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
            zwlr_virtual_pointer_v1_axis_discrete(pointer, now(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                                  wl_fixed_from_int(step * 15), step);
        } else {
            std::fprintf(stderr, "wayland_pointer: unknown line: %s", line);
            continue;
        }
        if (line[0] != 'k') zwlr_virtual_pointer_v1_frame(pointer);
        if (wl_display_roundtrip(display) < 0) return 1;
        std::puts("ok");
        std::fflush(stdout);
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
