/*
 * Turns a ReadRefusal into words and builds the texts shown when a cabinet's data file cannot be
 * read. reason gives the clause for why, using the link wording when the refusal came through a
 * link. tell puts that clause, the cabinet's name and the file's native path into one message for
 * RecoveryNotices. saveRefused gives the text that goes with a save refused for the same file.
 */
#include "UnreadableDataFileNotice.h"

#include "ReadRefusal.h"
#include "RecoveryNotices.h"
#include "VorendaShelf.h"

#include <QDir>

QString UnreadableDataFileNotice::reason(const ReadRefusal& refusal)
{
    // For example, Fifo with throughLink set gives "it is a link to a named pipe (FIFO)", and
    // without it "it is a named pipe (FIFO)".
    const bool link = refusal.throughLink;
    switch (refusal.kind) {
    case ReadRefusal::Folder:
        return link ? VorendaShelf::tr("it is a link to a folder") : VorendaShelf::tr("it is a folder");
    case ReadRefusal::Fifo:
        return link ? VorendaShelf::tr("it is a link to a named pipe (FIFO)")
                    : VorendaShelf::tr("it is a named pipe (FIFO)");
    case ReadRefusal::Socket:
        return link ? VorendaShelf::tr("it is a link to a socket") : VorendaShelf::tr("it is a socket");
    case ReadRefusal::Device:
        return link ? VorendaShelf::tr("it is a link to a device") : VorendaShelf::tr("it is a device");
    // A missing read permission gets the same wording whether or not a link was followed.
    case ReadRefusal::NoPermission:
        return VorendaShelf::tr("you have no permission to read it");
    case ReadRefusal::Missing:
        return link ? VorendaShelf::tr("it is a link to a file that is not there")
                    : VorendaShelf::tr("it could not be found as it was read");
    // None and Other have no wording of their own and fall through to the system's error text
    // below.
    case ReadRefusal::None:
    case ReadRefusal::Other:
        break;
    }
    // An empty systemError gives the generic "it is no regular file"; otherwise the system's own
    // text is quoted.
    return refusal.systemError.isEmpty()
        ? VorendaShelf::tr("it is no regular file")
        : VorendaShelf::tr("the system says \"%1\"").arg(refusal.systemError);
}

void UnreadableDataFileNotice::tell(VorendaShelf& shelf, const QString& file, const ReadRefusal& refusal)
{
    // A cabinet with an empty name is called "A cabinet without a name" rather than being shown
    // with empty quotes.
    const QString what = shelf.name.isEmpty() ? VorendaShelf::tr("A cabinet without a name")
                                              : VorendaShelf::tr("The cabinet \"%1\"").arg(shelf.name);
    // The three-argument arg fills %1, %2 and %3 in one pass, so a "%" inside the cabinet's name
    // or the path is not taken as a placeholder. The second tr argument tells translators the
    // order of these values.
    RecoveryNotices::instance().tell(
        VorendaShelf::tr("%1 could not be opened: its data file %2 cannot be read, because %3.\n\nThe cabinet is "
                         "shown empty, and nothing is written over what stands there. Changes you make to the "
                         "cabinet are not saved while it is there. To get the cabinet's items back, put its file "
                         "back in that place and start the program again.",
                         "the cabinet, then the file's path, then why it cannot be read")
            .arg(what, QDir::toNativeSeparators(file), reason(refusal)));
}

QString UnreadableDataFileNotice::saveRefused(const QString& file)
{
    return VorendaShelf::tr("Its data file %1 could not be read, and nothing is written over it. Move it away, "
                            "then try again.")
        .arg(QDir::toNativeSeparators(file));
}
