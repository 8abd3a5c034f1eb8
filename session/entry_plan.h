// What running the entry the room chose means: which program, with which
// arguments, in which folder; or why nothing can be run.
#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "session/job.h"
#include "shelf/entry_plan.h"
#include "shelf/shelf_list.h"

using EntryPlan = std::variant<JobSpec, NothingToRun>;

// The entry at INDEX of LIST (the shelf as funhaven read it just before the
// room started), on the shelf in SHELF, for an account whose home is HOME.
EntryPlan planEntry(const std::string& shelf, const std::optional<std::vector<ShelfEntry>>& list, int index,
                    const std::string& home);

// "entry 3 (APPS/PAINT PAINT.RUN)", as the log names an entry.
std::string describeEntry(const std::optional<std::vector<ShelfEntry>>& list, int index);
