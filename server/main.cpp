/*
 * Passes the process arguments to runSyncd() and returns its status.
 */
#include "cli/syncd_main.h"

int main(int argc, char** argv) { return tickvale::syncd::runSyncd(argc, argv); }
