#pragma once
// Registers every widget component for templates under its type name
// ("Image", "Text", "Button", ...). The app calls it once at start-up, before
// the first template loads.
namespace host {

void RegisterUiComponents();

} // namespace host
