// funhaven's log: one line a problem, with the time, appended to the log
// file and repeated on standard error (which a display manager keeps in
// ~/.xsession-errors).
#pragma once
#include <string>

#include "shelf/shelf_folder.h"

// $XDG_STATE_HOME/funhaven/funhaven.log (default ~/.local/state).
std::string logFilePath(const Environment& env);

class SessionLog {
  public:
    // Creates the log's folder; a log grown past 1 MiB is kept as .1 and
    // started afresh. A helper of the session names itself in the file's
    // lines (WHO: ...), which funhaven's own lines do not.
    explicit SessionLog(std::string path, std::string who = {});
    void write(const std::string& line) const;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::string who_;
};
