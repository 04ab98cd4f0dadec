#pragma once
// The enumerations of the window framework.

// The drawing layer a window is parented into, bottom to top.
enum class WindowType { Normal = 0, Modal = 1, Tips = 2, System = 3 };

// How a window animates when it opens or closes.
enum class OpenAnimType { None = 0, Position = 1, Scale = 2, Alpha = 3, ScaleAndAlpha = 4, Custom = 5 };

// A pooled mask: free, or placed behind a window.
enum class UIMaskState { None = 0, Use = 1 };
