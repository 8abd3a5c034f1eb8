// Runs one program (the room, the clown, or an entry's program) and waits
// until it and every process it started have ended, forks and hand-overs
// included. A keeper process, a child subreaper, sits between funhaven and
// the program: orphans of the program become the keeper's children, and
// the keeper ends only once it has none left.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct JobSpec {
    std::vector<std::string> argv;  // argv[0] is the program
    std::string folder;             // its working folder
    bool searchPath = false;        // look argv[0] up on PATH when it has no '/'
    bool captureOutput = false;     // hand back its standard output
};

struct JobEnd {
    bool started = false;
    std::string error;       // why it could not be started
    bool signalled = false;  // ended by a signal; code holds its number
    int code = 0;
    double seconds = 0;  // how long the program itself ran
    std::string output;  // its standard output, when captured
};

// Something that runs beside a job's program and may ask for it to end
// (the door home). start is called once the program runs, with the
// keeper's pid, and gives a descriptor that becomes readable when it asks
// (-1: nothing to watch); stop once the job has ended. Asked, the job gets
// `grace` to end by itself, then it is ended as on a stop: SIGTERM to its
// processes, SIGKILL 3 s later.
struct JobCompanion {
    std::function<int(pid_t keeper)> start;
    std::function<void()> stop;
    std::chrono::milliseconds grace{5000};
};

JobEnd runJob(const JobSpec& spec, JobCompanion* companion = nullptr);

// Set by SIGTERM, SIGINT and SIGHUP, which also end a running job.
bool stopRequested();
void installStopHandlers();
