#include "ImagePluginAllowList.h"
#include "MediaHelperProgram.h"
#include "VideoThumbnail.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // The helper never shows anything: keep it off the user's display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ImagePluginAllowList::apply();
    QGuiApplication app(argc, argv);
    return MediaHelper::run(app.arguments(), QStringLiteral("Tulmar-Data"), &makeVideoThumbnail);
}
