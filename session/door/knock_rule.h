// What the door does after a knock, apart from X: a program asked to close
// has the grace to end or to answer; a program that answers with a
// question is left to wait for the child, however long, for as long as it
// still answers pings; only a program that neither ends nor asks within the
// grace, or stops answering pings, is ended.
#pragma once
#include <chrono>
#include <map>
#include <optional>
#include <vector>

namespace door {

using Clock = std::chrono::steady_clock;
using Window = unsigned long;

constexpr std::chrono::milliseconds grace{5000};
// A drawing after the close request that then holds still this long is a
// question drawn inside the program's own window; one that goes on moving
// is a game that did not hear.
constexpr std::chrono::milliseconds stillFor{1000};
constexpr std::chrono::milliseconds pingEvery{2000};
// Longer than this without a reply to a ping: the program has hung.
constexpr std::chrono::milliseconds pingAnswer{5000};

enum class Phase {
    idle,      // no knock, or the last one answered
    waiting,   // asked to close: the grace runs
    question,  // the program asks the child: no grace runs
    ending,    // the program is being ended
};

enum class Reply {
    nothing,
    askToClose,     // send the close request to the program's windows
    raiseQuestion,  // bring a question window (questionWindow()) to the front
    end,            // end the program: it stopped answering
};

class KnockRule {
  public:
    Phase phase() const { return phase_; }
    // DIALOGS: the program's dialogs already up at the knock. The program
    // was busy with them before it was asked: none of them, nor a drawing
    // while one is still up, is an answer, so the grace runs.
    Reply knock(Clock::time_point now, const std::vector<Window>& dialogs = {});
    // A window of the program that was not there at the knock: its answer.
    void windowShown(Window window, Clock::time_point now);
    // A window of the program gone (closed, unmapped).
    void windowGone(Window window);
    // The program drew into one of the windows it had at the knock.
    void drew(Window window, Clock::time_point now);
    // A button or key pressed on the program (not on the door).
    void pressed() { pressedSinceQuestion_ = questionDrawn_; }
    // Whether drawings and presses matter now.
    bool watchesDrawing() const { return phase_ == Phase::waiting || (phase_ == Phase::question && questionDrawn_); }
    // The question to raise on a second knock: the newest.
    Window questionWindow() const { return questions_.empty() ? 0 : questions_.back(); }
    // Called when the time from nextWake() has come, or with any event.
    Reply tick(Clock::time_point now);
    // When tick wants to run, if it does.
    std::optional<Clock::time_point> nextWake() const;
    // Whether pings are due now; then pinged with the windows that were
    // pinged (none: the program takes no pings, so none are sent again).
    bool pingDue(Clock::time_point now) const { return phase_ == Phase::question && now >= nextPing_; }
    void pinged(const std::vector<Window>& windows, Clock::time_point now);
    void ponged(Window window) { unanswered_.erase(window); }

  private:
    Clock::time_point graceEnd() const;
    void toQuestion(Window window, bool drawn, Clock::time_point now);
    void toIdle();

    Phase phase_ = Phase::idle;
    Clock::time_point deadline_{};
    std::optional<Clock::time_point> stillAt_;
    Window drawnIn_ = 0;
    std::vector<Window> questions_;
    bool questionDrawn_ = false;
    bool pressedSinceQuestion_ = false;
    Clock::time_point nextPing_{};
    std::map<Window, Clock::time_point> unanswered_;
    std::map<Window, bool> dialogsAtKnock_;  // -> still up
};

}  // namespace door
