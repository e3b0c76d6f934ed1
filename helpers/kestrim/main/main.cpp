#include "KestrimProgram.h"
#include "ProcessLimits.h"
#include "ProgramInformation.h"

int main(int argc, char** argv)
{
    if (ProgramInformation("kestrim", "JOBFILE",
                           "Vorenda's web page thumbnail helper, started by Vorenda with a job file of pages to render.")
            .answered(argc, argv))
        return 0;
    // Ends with the program that started it, however that ends.
    if (!ProcessLimits::endWithProgram())
        return 1;
    return KestrimProgram::run(argc, argv);
}
