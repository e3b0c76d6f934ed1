/*
 * Entry point of the page child: it answers program-information queries, else hands its arguments
 * to PageWorker::run.
 */
#include "PageWorker.h"
#include "ProgramInformation.h"

int main(int argc, char** argv)
{
    if (ProgramInformation("kestrim-page", "",
                           "Renders one web page for Kestrim, which starts it and sends it the page's job.")
            .answered(argc, argv))
        return 0;
    return PageWorker::run(argc, argv);
}
