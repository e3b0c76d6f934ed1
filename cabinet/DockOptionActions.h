#pragma once

class QAction;
class QScreen;
class VorendaShelf;

// The Dock To Screen Edge entries as one exclusive choice whose check mark shows the
// cabinet's docking option ("mode"), however it was set: a menu, a key, the
// personalization panel or the data file.
class DockOptionActions
{
public:
    // Makes the nine docking actions checkable in one exclusive group; after
    // ShelfActions::create().
    static void group(VorendaShelf& shelf);
    // Checks the entry of the cabinet's docking option without running its slot.
    static void showCurrent(VorendaShelf& shelf);
    // The action of docking option `option` (0 to 8); null for any other number.
    static QAction* actionOf(const VorendaShelf& shelf, int option);
};
