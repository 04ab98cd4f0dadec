#pragma once
// The diamond side of the balance report: what every shop item is worth in
// seconds of income per diamond, and the totals the tables put on the diamond
// sources (story missions, the wheel) and sinks (CEOs, epic research, skips),
// all read through the game's own item, CEO, research and floor classes.
#include <cstdio>

class DiamondReport {
public:
    // Prints the shop table and the source and sink totals; starts a fresh save.
    static void Print(std::FILE *out);

private:
    static void PrintShop(std::FILE *out);
    static void PrintSources(std::FILE *out);
    static void PrintSinks(std::FILE *out);
};
