#pragma once
// The balance report: the shipped tables read through the game's own floor,
// factory and manager classes, as a per-floor table and as a simulated
// session of active play (a player who always buys the action that pays for
// itself soonest), so the tables can be tuned without a second copy of a formula.
#include <cstdio>

class BalanceReport {
public:
    struct Options {
        double hours = 12;   // simulated play
        float frame = 0.25f; // seconds per simulated frame
    };

    // Loads the tables and starts the managers on an in-memory save; false when the floor table is empty.
    static bool Prepare();
    // A fresh in-memory save in that world, with the economy managers started on it.
    static void FreshSave(int worldID);
    // Unlock price, countdown, gain per item and per second and upgrade price at levels 1, 10 and 25.
    static void PrintFloorTable(std::FILE *out);
    // Plays from a fresh save and prints when each floor was affordable, started and opened.
    static void PrintSession(std::FILE *out, const Options &options);
};
