#pragma once
// Damaged copies of the shipped tables for the fuzz tests: rows (line 3 on)
// are lost, doubled, or get one cell replaced by a hostile value.
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// The shipped text of a table ("floor", "ceoskill", ...).
inline std::string ReadShippedTable(const std::string &name) {
    std::ifstream in(std::string(STACKYARD_SOURCE_DIR) + "/assets/refdata/" + name + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each row rolls 0 to rolls - 1: 0 loses it, 1 doubles it, 2 to cellRolls + 1
// replace one of its cells by one of `cells`.
inline std::string MutateTableRows(const std::string &text, std::mt19937 &rng,
                                   const std::vector<std::string> &cells, int rolls, int cellRolls) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (i >= 2) {
            int roll = std::uniform_int_distribution<int>(0, rolls - 1)(rng);
            if (roll == 0) {
                continue; // lost line
            }
            if (roll == 1) {
                out += line + "\n"; // doubled line
            }
            if (roll >= 2 && roll <= cellRolls + 1) {
                std::vector<std::string> parts;
                std::stringstream cellsIn(line);
                for (std::string cell; std::getline(cellsIn, cell, '\t');) {
                    parts.push_back(cell);
                }
                if (!parts.empty()) {
                    parts[std::uniform_int_distribution<size_t>(0, parts.size() - 1)(rng)] =
                        cells[std::uniform_int_distribution<size_t>(0, cells.size() - 1)(rng)];
                }
                line.clear();
                for (size_t p = 0; p < parts.size(); ++p) {
                    line += (p ? "\t" : "") + parts[p];
                }
            }
        }
        out += line + "\n";
    }
    return out;
}
