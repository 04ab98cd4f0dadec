#pragma once
// Registers the drawing components (MeshRenderer, Camera, Light, SpriteRenderer) for templates.
// Called once at start-up (and by tests that load templates with them).
namespace host {

void RegisterRenderComponents();

} // namespace host
