#pragma once

// Qt finds a theme icon by name in the folders it is given and decodes what it finds
// there by its path, whoever can write it. The program gives it none: theme icons are
// found by ThemeIconLookup and read through SystemPictureFile, or made by the image
// helper. Called once the application object exists, before any window: vorenda's
// MyQApplication does so in its constructor.
namespace QtIconFolders {

void closeAll();

} // namespace QtIconFolders
