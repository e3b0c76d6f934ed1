#include "CabinetFileSignature.h"

#include "RegularFile.h"

#include <QFile>

#include <array>

namespace CabinetFileSignature {

bool looksLikeCabinet(const QByteArray& start)
{
    // Blanks and NUL bytes (a block a crash left zeroed) may stand before the first
    // tag, and a UTF-8 byte order mark before those.
    int at = start.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < start.size() && (start.at(at) == '\0' || start.at(at) == ' ' || start.at(at) == '\t'
                                 || start.at(at) == '\r' || start.at(at) == '\n'))
        ++at;
    if (at >= start.size() || start.at(at) != '<')
        return false;
    // One of the program's own names: its document type or the elements a cabinet
    // file opens with. The root alone would also be another program's XML.
    static const std::array<const char*, 5> marks{"Vorenda-CabinetData", "<Settings", "<Uncategorized", "<Category",
                                                  "<Item"};
    for (const char* mark : marks) {
        if (start.indexOf(mark, at) >= 0)
            return true;
    }
    return false;
}

bool fileLooksLikeCabinet(const QString& path)
{
    QFile file(path);
    if (!openRegularFile(file))
        return false;
    return looksLikeCabinet(file.read(bytesRead));
}

} // namespace CabinetFileSignature
