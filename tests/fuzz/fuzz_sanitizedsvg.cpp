#include "FuzzTarget.h"

#include "SanitizedSvg.h"

#include <QBuffer>

#include <cstdlib>

// The SVG documents the programs draw: each input is read as SVG and, once made safe,
// drawn small. Reading ends within its bounds, what is written anew reads again as the
// same document, and a document that loads draws.

VORENDA_FUZZ_SETUP(Gui)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray file = FuzzEnvironment::bytes(data, size);
    QBuffer buffer(&file);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    SanitizedSvg svg;
    if (!svg.load(&buffer))
        return 0;
    if (svg.document().size() > SanitizedSvg::mostDocumentBytes || svg.pictureBytes() < 0)
        std::abort(); // a bound not kept
    // Made safe once, the document stays as it is when made safe again.
    SanitizedSvg again;
    if (!again.loadData(svg.document()) || again.document() != svg.document() || again.droppedReferences() != 0)
        std::abort();
    const QSize small = svg.defaultSize().isValid() && !svg.defaultSize().isEmpty()
        ? svg.defaultSize().boundedTo(QSize(64, 64))
        : QSize(32, 32);
    if (svg.render(small).size() != small)
        std::abort();
    return 0;
}
