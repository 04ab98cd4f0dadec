// build/tools/balance [--hours H] [--frame S]: prints the balance report of the shipped tables.
#include "BalanceReport.h"
#include "DiamondReport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv) {
    BalanceReport::Options options;
    for (int i = 1; i < argc; ++i) {
        // A flag given last, without its value, fails this test and ends in the usage message.
        if (std::strcmp(argv[i], "--hours") == 0 && i + 1 < argc) {
            options.hours = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--frame") == 0 && i + 1 < argc) {
            options.frame = static_cast<float>(std::atof(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: balance [--hours H] [--frame S]\n");
            return 2;
        }
    }
    // atof returns 0 for text that is not a number, so such input is rejected here too.
    if (options.hours <= 0 || options.frame <= 0) {
        std::fprintf(stderr, "balance: --hours and --frame must be positive\n");
        return 2;
    }
    // Must run before the reports, which read the loaded tables. Exit code 1 means missing data, 2
    // bad arguments.
    if (!BalanceReport::Prepare()) {
        std::fprintf(stderr, "balance: no floor table found (set STACKYARD_ASSETS)\n");
        return 1;
    }
    BalanceReport::PrintFloorTable(stdout);
    BalanceReport::PrintSession(stdout, options);
    DiamondReport::Print(stdout);
    return 0;
}
