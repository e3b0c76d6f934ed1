#pragma once

class VorendaShelf;

// The cabinet's bar of menus from the keyboard: each menu's name shows an access letter
// chosen in the user's language, and Alt with that letter opens the menu, as on a menu bar.
namespace MenuBarKeys {

void install(VorendaShelf& shelf);

} // namespace MenuBarKeys
