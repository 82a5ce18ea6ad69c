#pragma once

namespace tickvale::syncd {

// The whole program: parses the command line, runs the command and returns the exit status.
int runSyncd(int argc, char** argv);

}  // namespace tickvale::syncd
