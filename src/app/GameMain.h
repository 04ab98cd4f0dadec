#pragma once
// The game's entry: parses the command line, picks the host implementations
// (window or headless), runs the game. Returns the process exit code.
int GameMain(int argc, char **argv);
