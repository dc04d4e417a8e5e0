#pragma once

namespace kc {

// The program's only entry: prepares the program folder (the working folder), reads the settings,
// chooses the start mode and runs until the main form closes. Returns the exit code.
int runProgram();

}  // namespace kc
