// The argument file funhaven runs: "#funhaven-exec 1", then one argv
// element a line. Never executable, never seen by a shell.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace qfsetup {

std::string formatArgumentFile(const std::vector<std::string>& argv);
// The argv of an argument file's bytes; unset when they are not one.
std::optional<std::vector<std::string>> parseArgumentFile(const std::string& bytes);

}  // namespace qfsetup
