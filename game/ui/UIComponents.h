#pragma once
// Registers the view and dialog framework and every screen with the component registry, so the UI
// templates under assets/UI can name them.
namespace vaeloria {
void RegisterUIComponents();
}
