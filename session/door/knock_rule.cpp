#include "session/door/knock_rule.h"

#include <algorithm>

namespace door {

Reply KnockRule::knock(Clock::time_point now, const std::vector<Window>& dialogs) {
    switch (phase_) {
        case Phase::idle:
            phase_ = Phase::waiting;
            deadline_ = now + grace;
            stillAt_.reset();
            dialogsAtKnock_.clear();
            for (Window w : dialogs) dialogsAtKnock_[w] = true;
            return Reply::askToClose;
        case Phase::question:
            // A question drawn into the program's window is on show already,
            // and the drawing may only have been an older prompt of the
            // program going away on the request (Tux Paint's "could not
            // print"): the door asks again, so that no knock goes unheard.
            if (questionDrawn_ && questions_.size() == 1) {
                toIdle();
                return knock(now, dialogs);
            }
            return Reply::raiseQuestion;
        // The program has the request already: a second one would be taken
        // for an answer to its question ("no, stay").
        case Phase::waiting:
        case Phase::ending: return Reply::nothing;
    }
    return Reply::nothing;
}

void KnockRule::windowShown(Window window, Clock::time_point now) {
    // An old dialog shown again is no new question.
    const auto old = dialogsAtKnock_.find(window);
    if (old != dialogsAtKnock_.end()) {
        old->second = true;
        return;
    }
    if (phase_ == Phase::waiting || phase_ == Phase::question) toQuestion(window, false, now);
}

void KnockRule::windowGone(Window window) {
    unanswered_.erase(window);
    const auto old = dialogsAtKnock_.find(window);
    if (old != dialogsAtKnock_.end()) old->second = false;
    if (phase_ != Phase::question) return;
    questions_.erase(std::remove(questions_.begin(), questions_.end(), window), questions_.end());
    // Answered: the program goes on, or ends by itself.
    if (questions_.empty()) toIdle();
}

void KnockRule::drew(Window window, Clock::time_point now) {
    for (const auto& [dialog, up] : dialogsAtKnock_)
        if (up && phase_ == Phase::waiting) return;
    if (phase_ == Phase::waiting) {
        drawnIn_ = window;
        stillAt_ = now + stillFor;
    } else if (phase_ == Phase::question && questionDrawn_ && pressedSinceQuestion_) {
        toIdle();  // the child answered it
    }
}

Clock::time_point KnockRule::graceEnd() const {
    // A drawing late in the grace gets its second to hold still; a game
    // that draws on costs that second once.
    return stillAt_ ? std::max(deadline_, std::min(*stillAt_, deadline_ + stillFor)) : deadline_;
}

Reply KnockRule::tick(Clock::time_point now) {
    if (phase_ == Phase::waiting) {
        if (stillAt_ && now >= *stillAt_) {
            toQuestion(drawnIn_, true, now);
            return Reply::nothing;
        }
        if (now >= graceEnd()) {
            phase_ = Phase::ending;
            return Reply::end;
        }
    }
    if (phase_ == Phase::question) {
        for (const auto& [window, since] : unanswered_) {
            if (now - since >= pingAnswer) {
                phase_ = Phase::ending;
                return Reply::end;
            }
        }
    }
    return Reply::nothing;
}

std::optional<Clock::time_point> KnockRule::nextWake() const {
    if (phase_ == Phase::waiting) return stillAt_ ? std::min(*stillAt_, graceEnd()) : deadline_;
    if (phase_ != Phase::question) return std::nullopt;
    Clock::time_point next = nextPing_;
    for (const auto& [window, since] : unanswered_) next = std::min(next, since + pingAnswer);
    if (next == Clock::time_point::max()) return std::nullopt;
    return next;
}

void KnockRule::pinged(const std::vector<Window>& windows, Clock::time_point now) {
    for (Window w : windows) unanswered_.emplace(w, now);  // an unanswered one keeps its first time
    nextPing_ = windows.empty() ? Clock::time_point::max() : now + pingEvery;
}

void KnockRule::toQuestion(Window window, bool drawn, Clock::time_point now) {
    if (phase_ != Phase::question) {
        nextPing_ = now + pingEvery;
        questionDrawn_ = false;
    }
    phase_ = Phase::question;
    questionDrawn_ = questionDrawn_ || drawn;
    pressedSinceQuestion_ = false;
    if (std::find(questions_.begin(), questions_.end(), window) == questions_.end()) questions_.push_back(window);
}

void KnockRule::toIdle() {
    phase_ = Phase::idle;
    dialogsAtKnock_.clear();
    questions_.clear();
    questionDrawn_ = pressedSinceQuestion_ = false;
    stillAt_.reset();
    unanswered_.clear();
}

}  // namespace door
