#include "launcher/grownups_page.h"

#include <cstdlib>
#include <cstring>

#include "launcher/funroom.h"
#include "launcher/messages.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "scenery/clock.h"
#include "scenery/masks.h"
#include "scenery/room.h"
#include "shelf/room_contract.h"

namespace {

// The note lies over the empty bookshelf and the middle of the wall; the
// clock and the window stay in view above it.
constexpr int noteLeft = 32, noteTop = 88, noteRight = 607, noteBottom = 439;
constexpr int firstColumn = 7;  // text columns 7-74
constexpr int lineLength = 68;  // characters a line of the note holds
constexpr int maxReasonLines = 4;
constexpr int maxLoginLength = 32;

constexpr int buttonRow = 25;
constexpr int lastTextRow = buttonRow - 2;  // the row above the button's frame

struct Box {
    int left, top, right, bottom;
};

// The page in the session's language. Texts are Latin-1, as the room's
// font is; each line holds at most lineLength characters. A reason is
// matched against the session's English sentences (%1 and %2 stand for
// what the session put in) and said again in the page's language.
struct PageText {
    const char* language;  // the first two letters of a locale name
    const char* title;
    const char* loginBefore;
    const char* loginAfter;
    const char* help[4];  // up to three lines, then null
    const char* commandBefore;
    const char* commandAfter;
    const char* group[3];
    const char* nextBefore;
    const char* nextAfter;
    const char* button;
    const char* reasons[3];  // in the order of englishReasons
};

constexpr int reasonCount = 3;
const char* const englishReasons[reasonCount] = {
    "Its shelf is empty: there is no list of programs (QF_HAVEN.DAT) in %1.",
    "There is no shelf for this account: %1 does not exist, so nothing is shown.",
    "Its shelf %1 is refused: this account can change it (%2), so nothing on it is run.",
};

const PageText pageTexts[] = {
    {"en",
     "            Funhaven: nothing on the shelf yet",
     "This is the session of the account ",
     ".",
     {"For the grown-up who sets up this computer: log in to your own",
      "account and open \"Funhaven setup\" (choose this child there), or type", nullptr, nullptr},
     "    qfsetup --child ",
     " add tuxpaint",
     {"Changing a child's shelf needs the group funhaven, given once with",
      "    sudo adduser YOUR-NAME funhaven   (then log in again)", nullptr},
     "The next log-in of ",
     " shows the room with what is on its shelf.",
     "Log out: hold this button down for 2 seconds",
     {englishReasons[0], englishReasons[1], englishReasons[2]}},
    {"de",
     "            Funhaven: noch nichts im Regal",
     "Dies ist die Sitzung des Kontos ",
     ".",
     {"F\xfcr die Erwachsenen, die diesen Computer einrichten: melden Sie",
      "sich an Ihrem eigenen Konto an und \xf6"
      "ffnen Sie \"Funhaven-Einrichtung\"",
      "(w\xe4hlen Sie dort dieses Kind), oder tippen Sie", nullptr},
     "    qfsetup --child ",
     " add tuxpaint",
     {"Ein Kinderregal zu \xe4ndern braucht die Gruppe funhaven, einmal mit",
      "    sudo adduser IHR-NAME funhaven   (dann neu anmelden)", nullptr},
     "Die n\xe4"
     "chste Anmeldung von ",
     " zeigt das Zimmer mit seinem Regal.",
     "Abmelden: diesen Knopf 2 Sekunden lang gedr\xfc"
     "ckt halten",
     {"Sein Regal ist leer: in %1 gibt es keine Liste der Programme (QF_HAVEN.DAT).",
      "Dieses Konto hat kein Regal: %1 gibt es nicht, also wird nichts gezeigt.",
      "Sein Regal %1 wird abgelehnt: dieses Konto kann es \xe4ndern (%2), also wird nichts davon gestartet."}},
    {"fr",
     "         Funhaven : rien sur l'\xe9tag\xe8re pour l'instant",
     "Ceci est la session du compte ",
     ".",
     {"Pour l'adulte qui r\xe8gle cet ordinateur : connectez-vous \xe0 votre",
      "propre compte et ouvrez \xabR\xe9glages de Funhaven\xbb (choisissez-y cet", "enfant), ou tapez", nullptr},
     "    qfsetup --child ",
     " add tuxpaint",
     {"Changer l'\xe9tag\xe8re d'un enfant demande le groupe funhaven, une fois :",
      "    sudo adduser VOTRE-NOM funhaven   (puis reconnectez-vous)", nullptr},
     "La prochaine connexion de ",
     " montre la chambre avec son \xe9tag\xe8re.",
     "Se d\xe9"
     "connecter : tenir ce bouton enfonc\xe9 2 secondes",
     {"Son \xe9tag\xe8re est vide : il n'y a pas de liste de programmes (QF_HAVEN.DAT) dans %1.",
      "Ce compte n'a pas d'\xe9tag\xe8re : %1 n'existe pas, donc rien n'est montr\xe9.",
      "Son \xe9tag\xe8re %1 est refus\xe9"
      "e : ce compte peut la changer (%2), donc rien n'y est lanc\xe9."}},
};

struct PageState {
    const PageText* text;
    Box button, bar;  // the log-out button and the bar under its label
    char login[maxLoginLength + 1];
    char line[lineLength + 1];
    int row;
    double holdStart;  // < 0: not held
    int barShown;      // pixels of the bar drawn
    int farewell;
};

PageState page;

// Printable ASCII only: a name or a reason from outside never moves the
// text cursor or rings the bell.
void copyPrintable(char* into, size_t size, const char* from) {
    size_t n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(from); *p && n + 1 < size; ++p)
        into[n++] = (*p >= 32 && *p < 127) ? static_cast<char>(*p) : '?';
    into[n] = '\0';
}

void writeLine(const char* text) {
    setTextPosition(page.row, firstColumn);
    drawText(text);
    ++page.row;
}

// How much of text goes on one line: all of it, else up to its last space
// that fits; a word longer than a line is cut.
size_t lineBreak(const char* text) {
    size_t take = std::strlen(text);
    if (take > lineLength) {
        take = lineLength;
        while (take > 0 && text[take] != ' ') --take;
        if (take == 0) take = lineLength;
    }
    return take;
}

// A sentence of the note with the login between two texts. A long login
// carries its end onto the next line while that stays above the button.
void writeLoginLine(const char* before, const char* after) {
    char whole[lineLength * 2 + 1];
    const char* const parts[3] = {before, page.login, after};
    size_t n = 0;
    for (const char* part : parts)
        for (const char* p = part; *p && n + 1 < sizeof whole; ++p) whole[n++] = *p;
    whole[n] = '\0';
    const char* p = whole;
    for (int lines = 0; *p && lines < 2; ++lines) {
        const size_t take = lineBreak(p);
        std::memcpy(page.line, p, take);
        page.line[take] = '\0';
        writeLine(page.line);
        p += take;
        while (*p == ' ') ++p;
        if (page.row > lastTextRow) break;
    }
}

// The page's language: the first of LANGUAGE, LC_ALL, LC_MESSAGES, LANG
// that is set, as gettext reads them; English for any other.
const PageText* pageTextFor() {
    const char* chosen = "";
    static const char* const names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value) {
            chosen = value;
            break;
        }
    }
    for (const PageText& t : pageTexts)
        if (std::strncmp(chosen, t.language, 2) == 0) return &t;
    return &pageTexts[0];
}

// Whether text is pattern with %1 (and %2) filled in; what they hold goes
// to one and two, cut to size.
int matchReason(const char* text, const char* pattern, char* one, char* two, size_t size) {
    one[0] = two[0] = '\0';
    const char* holes[2] = {std::strstr(pattern, "%1"), std::strstr(pattern, "%2")};
    const size_t head = static_cast<size_t>(holes[0] - pattern);
    if (!holes[0] || std::strncmp(text, pattern, head) != 0) return 0;
    const char* rest = text + head;
    const char* afterOne = holes[0] + 2;
    const char* tail = holes[1] ? holes[1] + 2 : afterOne;
    const size_t tailLength = std::strlen(tail), restLength = std::strlen(rest);
    if (restLength < tailLength || std::strcmp(rest + restLength - tailLength, tail) != 0) return 0;
    const size_t middleLength = restLength - tailLength;
    size_t firstLength = middleLength;
    if (holes[1]) {
        // The piece between the holes, searched from the end of what is left.
        const size_t between = static_cast<size_t>(holes[1] - afterOne);
        const char* found = nullptr;
        for (size_t at = 0; at + between <= middleLength; ++at)
            if (std::strncmp(rest + at, afterOne, between) == 0) found = rest + at;
        if (!found) return 0;
        firstLength = static_cast<size_t>(found - rest);
        const size_t secondLength = middleLength - firstLength - between;
        const size_t n = secondLength < size - 1 ? secondLength : size - 1;
        std::memcpy(two, found + between, n);
        two[n] = '\0';
    }
    const size_t n = firstLength < size - 1 ? firstLength : size - 1;
    std::memcpy(one, rest, n);
    one[n] = '\0';
    return 1;
}

// The reason in the page's language, printable: what the session put in
// shows as printable ASCII, the page's own words as they are.
void reasonWords(const char* reason, char* into, size_t size) {
    char one[lineLength * maxReasonLines + 1], two[lineLength * maxReasonLines + 1];
    for (int r = 0; r < reasonCount; ++r) {
        if (!matchReason(reason, englishReasons[r], one, two, sizeof one)) continue;
        char shownOne[sizeof one], shownTwo[sizeof two];
        copyPrintable(shownOne, sizeof shownOne, one);
        copyPrintable(shownTwo, sizeof shownTwo, two);
        size_t n = 0;
        for (const char* p = page.text->reasons[r]; *p && n + 1 < size; ++p) {
            if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
                for (const char* a = p[1] == '1' ? shownOne : shownTwo; *a && n + 1 < size; ++a) into[n++] = *a;
                ++p;
            } else {
                into[n++] = *p;
            }
        }
        into[n] = '\0';
        return;
    }
    copyPrintable(into, size, reason);
}

// The reason, broken at spaces into at most maxReasonLines lines.
void writeWrapped(const char* text) {
    char words[lineLength * maxReasonLines + 1];
    reasonWords(text, words, sizeof words);
    const char* p = words;
    for (int lines = 0; *p && lines < maxReasonLines; ++lines) {
        while (*p == ' ') ++p;
        const size_t take = lineBreak(p);
        std::memcpy(page.line, p, take);
        page.line[take] = '\0';
        writeLine(page.line);
        p += take;
    }
}

void fillBox(const Box& box) { drawRectangle(filledShape, box.left, box.top, box.right, box.bottom); }

void drawHoldBar(int width) {
    setPointerVisible(0);
    setFillMask(solidMask);
    setColor(0);
    fillBox(page.bar);
    if (width > 0) {
        setColor(10);
        drawRectangle(filledShape, page.bar.left, page.bar.top, page.bar.left + width - 1, page.bar.bottom);
    }
    page.barShown = width;
    setPointerVisible(1);
}

void drawPage(const char* reason) {
    drawRoom();
    setFillMask(solidMask);
    setColor(0);
    drawRectangle(filledShape, noteLeft, noteTop, noteRight, noteBottom);
    setColor(7);
    drawRectangle(outlineShape, noteLeft + 2, noteTop + 2, noteRight - 2, noteBottom - 2);
    page.row = 7;
    const PageText& t = *page.text;
    writeLine(t.title);
    ++page.row;
    writeLoginLine(t.loginBefore, t.loginAfter);
    writeWrapped(reason);
    ++page.row;
    for (const char* line : t.help)
        if (line) writeLine(line);
    ++page.row;
    writeLoginLine(t.commandBefore, t.commandAfter);
    ++page.row;
    for (const char* line : t.group)
        if (line) writeLine(line);
    writeLoginLine(t.nextBefore, t.nextAfter);
    setColor(15);
    drawRectangle(outlineShape, page.button.left, page.button.top, page.button.right, page.button.bottom);
    setTextPosition(buttonRow, 41 - static_cast<int>(std::strlen(t.button)) / 2);
    drawText(t.button);
    updateClock();
}

int insideButton(int x, int y) {
    return x >= page.button.left && x <= page.button.right && y >= page.button.top && y <= page.button.bottom;
}

// One pass: every key is thrown away; the button counts only while it is
// held down on the button without a break.
int pagePass() {
    pollHost();
    while (keyWaiting()) readKey();
    const int x = mouseX();
    const int y = mouseY();
    const int held = mouseButtons() > 0 && insideButton(x, y);
    const double now = hostMonotonicSeconds();
    int done = 0;
    if (!held) {
        page.holdStart = -1;
        if (page.barShown > 0) drawHoldBar(0);
    } else {
        if (page.holdStart < 0) page.holdStart = now;
        const double part = (now - page.holdStart) / logOutHoldSeconds;
        const int barWidth = page.bar.right - page.bar.left + 1;
        const int width = part >= 1 ? barWidth : static_cast<int>(part * barWidth);
        if (width != page.barShown) drawHoldBar(width);
        if (part >= 1) {
            done = 1;
        } else {
            // Wake in time to grow the bar and to see the end of the hold.
            hostWakeBy(now + 0.05);
        }
    }
    updateClock();
    if (!held) hostWakeBy(nextClockChange());
    return done;
}

}  // namespace

int grownupsPageMain(const char* login, const char* reason) {
    page = PageState{};
    copyPrintable(page.login, sizeof page.login, login);
    page.text = pageTextFor();
    // The button round its label, centred on the page, in any language.
    const int labelLength = static_cast<int>(std::strlen(page.text->button));
    const int column = 41 - labelLength / 2;
    page.button = {(column - 1) * 8 - 12, (buttonRow - 1) * 16 - 8, (column - 1 + labelLength) * 8 + 11,
                   buttonRow * 16 + 12};
    page.bar = {(column - 1) * 8, buttonRow * 16 + 3, (column - 1 + labelLength) * 8 - 1, buttonRow * 16 + 6};
    page.holdStart = -1;
    if (!enterRoomScreen()) return 0;
    resetClock();
    drawPage(reason);
    setPointerVisible(1);
    while (!quitRequested()) {
        if (pagePass()) {
            page.farewell = 1;
            break;
        }
    }
    setPointerVisible(0);
    resetMouse();
    setVideoMode(startupMode);
    if (page.farewell) printText(farewellText);
    return 0;
}
