#include "ImagePluginAllowList.h"
#include "ProcessLimits.h"
#include "ProgramInformation.h"
#include "MediaHelperProgram.h"
#include "VideoThumbnail.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    if (ProgramInformation("tulmar", "JOBFILE",
                           "Vorenda's video thumbnail helper, started by Vorenda with a job file of videos.")
            .answered(argc, argv))
        return 0;
    // Ends with the program that started it, however that ends.
    if (!ProcessLimits::endWithProgram())
        return 1;
    // The helper never shows anything: keep it off the user's display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A desktop's platform theme (its plug-in chosen in the environment) may start
    // threads, and the helper forks its children only while it runs none.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    ImagePluginAllowList::apply();
    QGuiApplication app(argc, argv);
    ImagePluginAllowList::applyAgain();
    return MediaHelper::run(app.arguments(), QStringLiteral("Tulmar-Data"), &makeVideoThumbnail);
}
