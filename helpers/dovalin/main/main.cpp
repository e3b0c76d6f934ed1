#include "AddressSanitizerBuild.h"
#include "DovalinProgram.h"
#include "ImagePluginAllowList.h"
#include "ProcessLimits.h"
#include "ProgramInformation.h"

#include <QGuiApplication>

#include <cstdio>
#include <unistd.h>
#if VORENDA_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv)
{
    if (ProgramInformation("dovalin", "JOBFILE",
                           "Vorenda's image thumbnail helper, started by Vorenda with a job file of pictures to scale.")
            .answered(argc, argv))
        return 0;
    // Ends with the program that started it, however that ends.
    if (!ProcessLimits::endWithProgram())
        return 1;
    // The helper never shows anything, so it keeps off every display whatever the caller
    // chose. The minimal platform with fonts enabled reads the font configuration only
    // when a picture draws text; the offscreen one would read it on every exit. Both give
    // the same pictures; offscreen stays as the fallback where minimal is not installed.
    qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts;offscreen");
    // A desktop's platform theme (its plug-in chosen in the environment) may start
    // threads, and the helper forks its children only while it runs none.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    ImagePluginAllowList::apply();
    QGuiApplication app(argc, argv);
    ImagePluginAllowList::applyAgain();
    const int code = runDovalin(app.arguments());
    // Every thumbnail is on disk and every line written: taking down the application
    // and the libraries would cost a busy machine more than a photo's decoding step.
    std::fflush(nullptr);
#if VORENDA_ADDRESS_SANITIZER
    __lsan_do_leak_check();
#endif
    ::_exit(code);
}
