// stackyard: the game. See README.md for the options.
#include "app/GameMain.h"

int main(int argc, char **argv) { return GameMain(argc, argv); }
