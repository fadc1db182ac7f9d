#pragma once
// Makes the fighters' minds nameable by templates and by FighterControl::AddBrain: BOTControl (on
// "Characters/AI") and AutoPilot. Call once at boot with the other Register*Components, before templates
// load; calling again is harmless.
namespace vaeloria {
void RegisterAiComponents();
}
