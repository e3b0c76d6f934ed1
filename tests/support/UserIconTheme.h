#pragma once

#include "HostileImages.h"

#include <QDir>
#include <QString>

namespace UserIconTheme {

// The description of a user's own hicolor theme, with the folders the tests fill, as a
// downloaded theme brings it. Written by the tests, so that they hold on a machine
// without the system's hicolor theme, whose description would otherwise be lent.
inline bool writeHicolorDescription(const QString& hicolor)
{
    return HostileImages::write(QDir(hicolor).filePath(QStringLiteral("index.theme")),
                                "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps,48x48/mimetypes,scalable/apps\n\n"
                                "[48x48/apps]\nSize=48\nContext=Applications\nType=Threshold\n\n"
                                "[48x48/mimetypes]\nSize=48\nContext=MimeTypes\nType=Threshold\n\n"
                                "[scalable/apps]\nSize=48\nMinSize=1\nMaxSize=512\nContext=Applications\n"
                                "Type=Scalable\n");
}

} // namespace UserIconTheme
