#pragma once
// Registers every component and script type templates can name: the host's
// widgets, physics and render components, and the game's windows.
void RegisterGameTypes();
