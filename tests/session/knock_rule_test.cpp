// The door's rule after a knock, on a clock of the test's own: when a
// program is ended and when it is left to ask the child.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/door/knock_rule.h"

namespace {

using door::Clock;
using door::Phase;
using door::Reply;
using std::chrono::milliseconds;

struct Step {
    int ms;
    char what;  // k knock, K knock with window 2 an open dialog, s window 2 shown,
                // n window 3 shown, g window 2 gone, d drew, p pressed
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    bool takesPings, answersPings;
    int endsAt;  // ms after the start when the program is ended; -1 never (within 60 s)
    Phase last;  // the phase at the end
};

// Runs the case in 100 ms ticks, as the door's loop would wake; the
// windows are 1 (there at the knock), 2 (shown later, or a dialog up at
// the knock) and 3 (shown later).
void run(const Case& c) {
    door::KnockRule rule;
    const Clock::time_point start{};
    int endedAt = -1;
    for (int t = 0; t <= 60000 && endedAt < 0; t += 100) {
        const Clock::time_point now = start + milliseconds(t);
        for (const Step& s : c.steps) {
            if (s.ms != t) continue;
            if (s.what == 'k') rule.knock(now);
            if (s.what == 'K') rule.knock(now, {2});
            if (s.what == 's') rule.windowShown(2, now);
            if (s.what == 'n') rule.windowShown(3, now);
            if (s.what == 'g') rule.windowGone(2);
            if (s.what == 'd') rule.drew(1, now);
            if (s.what == 'p') rule.pressed();
        }
        if (rule.pingDue(now)) {
            rule.pinged(c.takesPings ? std::vector<door::Window>{1} : std::vector<door::Window>{}, now);
            if (c.answersPings) rule.ponged(1);
        }
        if (rule.tick(now) == Reply::end) endedAt = t;
    }
    EXPECT_EQ(endedAt, c.endsAt) << c.name;
    EXPECT_EQ(rule.phase(), c.last) << c.name;
}

std::vector<Step> animated() {
    std::vector<Step> steps{{0, 'k'}};
    for (int t = 100; t <= 60000; t += 100) steps.push_back({t, 'd'});
    return steps;
}

TEST(KnockRule, EndsOnlyWhatStopsAnswering) {
    const Case cases[] = {
        {"no reply at all", {{0, 'k'}}, false, false, 5000, Phase::ending},
        {"a dialog", {{0, 'k'}, {1000, 's'}}, false, false, -1, Phase::question},
        {"a dialog that comes late in the grace", {{0, 'k'}, {4900, 's'}}, false, false, -1, Phase::question},
        {"a dialog taking pings", {{0, 'k'}, {300, 's'}}, true, true, -1, Phase::question},
        {"a dialog, then no reply to pings", {{0, 'k'}, {300, 's'}}, true, false, 7300, Phase::ending},
        {"a question drawn, then still", {{0, 'k'}, {200, 'd'}, {400, 'd'}}, false, false, -1, Phase::question},
        {"a game drawing on and on", animated(), false, false, 6000, Phase::ending},
        {"a question drawn late in the grace", {{0, 'k'}, {4700, 'd'}}, false, false, -1, Phase::question},
        {"the dialog answered: stay", {{0, 'k'}, {300, 's'}, {9000, 'g'}}, false, false, -1, Phase::idle},
        {"answered, and knocked again",
         {{0, 'k'}, {300, 's'}, {9000, 'g'}, {20000, 'k'}},
         false,
         false,
         25000,
         Phase::ending},
        {"a drawn question, drawn over without a press",
         {{0, 'k'}, {200, 'd'}, {3000, 'd'}},
         false,
         false,
         -1,
         Phase::question},
        {"a drawn question answered by a press",
         {{0, 'k'}, {200, 'd'}, {3000, 'p'}, {3100, 'd'}},
         false,
         false,
         -1,
         Phase::idle},
        {"a window the child opened before the knock", {{0, 's'}, {1000, 'k'}}, false, false, 6000, Phase::ending},
        {"the window closed, a process left", {{0, 'k'}, {100, 'g'}}, false, false, 5000, Phase::ending},
        // A knock on a drawn question asks again: it may have been an older
        // prompt going away.
        {"a drawn question knocked on", {{0, 'k'}, {200, 'd'}, {3000, 'k'}}, false, false, 8000, Phase::ending},
        {"a drawn question knocked on, and asked again",
         {{0, 'k'}, {200, 'd'}, {3000, 'k'}, {3200, 'd'}},
         false,
         false,
         -1,
         Phase::question},
        // A dialog up before the knock is what the program was busy with.
        {"drawn into while a dialog from before is up",
         {{0, 'K'}, {200, 'd'}, {400, 'd'}},
         true,
         true,
         5000,
         Phase::ending},
        {"a dialog from before shown again", {{0, 'K'}, {300, 'g'}, {600, 's'}}, true, true, 5000, Phase::ending},
        {"a dialog from before closed, then a question drawn",
         {{0, 'K'}, {300, 'g'}, {500, 'd'}},
         false,
         false,
         -1,
         Phase::question},
        {"a dialog from before up, a new window asks", {{0, 'K'}, {1000, 'n'}}, false, false, -1, Phase::question},
    };
    for (const Case& c : cases) run(c);
}

TEST(KnockRule, ASecondKnockRepeatsTheRequestOnlyOverADrawnQuestion) {
    door::KnockRule rule;
    const Clock::time_point start{};
    EXPECT_EQ(rule.knock(start), Reply::askToClose);
    // A second close request would be taken for "no" by a program asking.
    EXPECT_EQ(rule.knock(start + milliseconds(200)), Reply::nothing);
    rule.windowShown(7, start + milliseconds(300));
    EXPECT_EQ(rule.knock(start + milliseconds(400)), Reply::raiseQuestion);
    EXPECT_EQ(rule.questionWindow(), 7u);

    door::KnockRule drawn;
    drawn.knock(start);
    drawn.drew(1, start + milliseconds(100));
    drawn.tick(start + milliseconds(1100));
    ASSERT_EQ(drawn.phase(), Phase::question);
    EXPECT_EQ(drawn.knock(start + milliseconds(3000)), Reply::askToClose);
    EXPECT_EQ(drawn.phase(), Phase::waiting);
}

TEST(KnockRule, KeepsNoTimeUnlessAKnockIsUnderWay) {
    door::KnockRule rule;
    const Clock::time_point start{};
    EXPECT_FALSE(rule.nextWake());
    rule.knock(start);
    EXPECT_EQ(rule.nextWake(), start + door::grace);
    rule.windowShown(2, start + milliseconds(100));
    // Asking, with a program that takes no pings: nothing to wake for.
    rule.pinged({}, start + milliseconds(2100));
    EXPECT_FALSE(rule.nextWake());
    EXPECT_FALSE(rule.watchesDrawing());
}

}  // namespace
