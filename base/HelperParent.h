#pragma once

// The helper programs this program starts end when it ends, however it ends (a crash,
// SIGKILL): the program names its process in the environment, and a helper that finds
// its name has the kernel kill it when that parent goes (ProcessLimits::endWithProgram).
// The programs of the user's it starts do not get the name.
namespace HelperParent {

constexpr char VARIABLE[] = "VORENDA_HELPER_PARENT";

// Names this process as the parent of the helpers it starts.
void announce();

} // namespace HelperParent
