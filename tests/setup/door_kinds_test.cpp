// Which programs lead a child out of the room, and what qfsetup does with them.
#include <gtest/gtest.h>

#include "setup/programs/door_kinds.h"

namespace {

using qfsetup::DoorKind;

// The command is judged as well as the categories: /bin/sh is a shell even under Game, and env and
// nice are looked through, with their options, values and assignments, to the program they start.
// Only that program counts, so the sh in tuxpaint sh is a plain argument. A specific category goes
// before System, as with the terminal.
TEST(DoorKinds, FromCategoriesAndCommand) {
    const struct {
        const char* what;
        std::vector<std::string> categories, argv;
        DoorKind kind;
    } cases[] = {
        {"a game", {"Game", "KidsGame"}, {"tuxpaint"}, DoorKind::none},
        {"a terminal that is a system tool too", {"System", "TerminalEmulator"}, {"xterm"}, DoorKind::terminal},
        {"a browser", {"Network", "WebBrowser"}, {"chromium"}, DoorKind::browser},
        {"a file manager", {"System", "FileManager"}, {"pcmanfm"}, DoorKind::fileManager},
        {"a settings tool", {"GTK", "Settings", "HardwareSettings"}, {"blueman-manager"}, DoorKind::settings},
        {"a system tool", {"GTK", "System"}, {"gparted"}, DoorKind::system},
        {"GNOME's help centre", {"GNOME", "Core", "Documentation", "Utility"}, {"yelp"}, DoorKind::helpCentre},
        {"a category is a whole word", {"SystemGame", "Settingsish"}, {"game"}, DoorKind::none},
        {"a shell by name", {}, {"bash", "-c", "tuxpaint"}, DoorKind::shell},
        {"a shell by path", {"Game"}, {"/bin/sh"}, DoorKind::shell},
        {"a shell behind env", {}, {"env", "-i", "A=1", "dash"}, DoorKind::shell},
        {"behind nice with a value", {}, {"nice", "-n", "5", "x-terminal-emulator"}, DoorKind::terminal},
        {"Debian's browser alternative", {}, {"x-www-browser", "https://example.org"}, DoorKind::browser},
        {"an opener", {}, {"/usr/bin/xdg-open", "/"}, DoorKind::opener},
        {"a program named like a shell's argument", {}, {"tuxpaint", "sh"}, DoorKind::none},
        {"nothing at all", {}, {}, DoorKind::none},
    };
    for (const auto& c : cases) EXPECT_EQ(qfsetup::doorKind(c.categories, c.argv), c.kind) << c.what;
}

// sleep, true and cat are ordinary commands given invented categories, so a kind other than none
// can come only from the entry that belongs to the command.
TEST(DoorKinds, ACommandTakesTheCategoriesOfItsDesktopEntry) {
    qfsetup::DesktopProgram term;
    term.argv = {"sleep", "--title", "T"};
    term.categories = {"Utility", "TerminalEmulator"};
    qfsetup::DesktopProgram game;
    game.argv = {"true"};
    game.categories = {"Game"};
    // The entry's --title T is not in the command, yet its categories count, since no other entry
    // has the same program; game is passed over because it starts true.
    EXPECT_EQ(qfsetup::commandDoorKind({"sleep", "1"}, {game, term}), DoorKind::terminal);
    EXPECT_EQ(qfsetup::commandDoorKind({"/bin/sleep"}, {term}), DoorKind::terminal);
    EXPECT_EQ(qfsetup::commandDoorKind({"true"}, {game, term}), DoorKind::none);
    // A command that belongs to none of the given entries takes no categories from them.
    EXPECT_EQ(qfsetup::commandDoorKind({"no-such-program-here"}, {term}), DoorKind::none);
    // A help centre known only by the addresses it claims, as KDE's is.
    qfsetup::DesktopProgram help;
    help.argv = {"cat"};
    help.categories = {"Qt", "KDE", "Core"};
    help.mimeTypes = {"x-scheme-handler/man", "x-scheme-handler/help"};
    EXPECT_EQ(qfsetup::commandDoorKind({"cat"}, {game, help}), DoorKind::helpCentre);
}

// An entry fits when the command begins with its whole argv. sleep notes.txt fits only the editor,
// so the settings entry is ignored. sleep --preferences x fits both, and the settings entry
// decides although the editor is listed first. When no entry fits, as with sleep beside the
// preferences alone, an entry of the same program decides after all.
TEST(DoorKinds, AProgramsOtherEntriesDecideOnlyForTheirOwnArguments) {
    qfsetup::DesktopProgram editor;
    editor.argv = {"sleep"};
    editor.categories = {"Utility", "TextEditor"};
    qfsetup::DesktopProgram preferences;
    preferences.argv = {"sleep", "--preferences"};
    preferences.categories = {"Settings", "DesktopSettings"};
    const struct {
        const char* what;
        std::vector<std::string> command;
        std::vector<qfsetup::DesktopProgram> installed;
        DoorKind kind;
    } cases[] = {
        {"the editor beside its settings entry", {"sleep"}, {preferences, editor}, DoorKind::none},
        {"the editor with a file", {"/bin/sleep", "notes.txt"}, {preferences, editor}, DoorKind::none},
        {"its settings", {"sleep", "--preferences"}, {editor, preferences}, DoorKind::settings},
        {"its settings and more", {"sleep", "--preferences", "x"}, {editor, preferences}, DoorKind::settings},
        {"no entry begins the command", {"sleep"}, {preferences}, DoorKind::settings},
    };
    for (const auto& c : cases) EXPECT_EQ(qfsetup::commandDoorKind(c.command, c.installed), c.kind) << c.what;
}

}  // namespace
