#pragma once
// CameraHint: what the top panel needs to know of the camera, which lives in
// the scene layer above this one: whether it has moved far enough below the
// top that the newest floor is out of sight. The app points it at the camera.
#include <functional>

class CameraHint {
public:
    static void SetIsClosest(std::function<bool()> query);
    // False until the app installs the query.
    static bool IsClosest();
};
