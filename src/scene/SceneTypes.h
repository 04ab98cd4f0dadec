#pragma once
// The factory scene's template component types ("AnimationEvent", "RotateProxy",
// "ProductMoveProxy"), registered once at start-up.
void RegisterSceneTypes();
