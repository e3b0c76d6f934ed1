/*
 * Words the notice that a cabinet file was repaired while it was read. changesOf() turns the
 * counts and flags a data walk left into translated sentences. tell() names the cabinet, adds one
 * change and says where the file as it was will be kept, then passes the text to the recovery
 * notices.
 */
#include "RepairedFileNotice.h"

#include "RecoveryNotices.h"
#include "ShelfDataFileWalk.h"
#include "VorendaShelf.h"

#include <QDir>
#include <QLocale>

void RepairedFileNotice::tell(VorendaShelf& shelf, const QString& change, const QString& file)
{
    const QString what = shelf.name.isEmpty() ? VorendaShelf::tr("A cabinet without a name")
                                              : VorendaShelf::tr("The cabinet \"%1\"").arg(shelf.name);
    // With a path, the text names the kept copy by that path, in the platform's separators;
    // without one, it describes the copy's name in general words.
    if (!file.isEmpty()) {
        RecoveryNotices::instance().tell(
            VorendaShelf::tr("%1 was repaired as it was read: %2\n\nWhen the cabinet is next saved, the file as it "
                             "was is kept beside it, named %3 followed by \".damaged-\" and the date and time.",
                             "the cabinet, then what was changed, then the file's path")
                .arg(what, change, QDir::toNativeSeparators(file)));
        return;
    }
    const QString text = VorendaShelf::tr("%1 was repaired as it was read: %2\n\nWhen the cabinet is next saved, "
                                          "the file as it was is kept in the same folder, under its name followed by "
                                          "\".damaged-\" and the date and time.",
                                          "the cabinet, then what was changed")
                             .arg(what, change);
    RecoveryNotices::instance().tell(text);
}

QStringList RepairedFileNotice::changesOf(const ShelfDataWalkEnd& end)
{
    QStringList changes;
    if (end.latin1Characters > 0) {
        // The count fills %n, which also picks the translation's plural form.
        changes << VorendaShelf::tr("%n character(s) that are not UTF-8 were read as Latin-1.", "",
                                    end.latin1Characters);
    }
    if (end.replacedCharacters > 0) {
        changes << VorendaShelf::tr("%n character(s) that could not be read were replaced by \"%1\".", "",
                                    end.replacedCharacters)
                       .arg(QChar(0xFFFD));
    }
    if (!end.convertedFrom.isEmpty()) {
        changes << VorendaShelf::tr("it was saved as %1 and was read as such; it is written back as UTF-8.")
                       .arg(end.convertedFrom);
    }
    // Stray "&" and "<" share one sentence: 2 and 3 give a count of 5.
    const int stray = end.strayAmpersands + end.strayLessThans;
    if (stray > 0) {
        changes << VorendaShelf::tr("%n \"&\" or \"<\" that began no markup were read as the characters they are.",
                                    "", stray);
    }
    if (end.strayClosers > 0) {
        changes << VorendaShelf::tr("%n \"]]>\" in a text were read as the characters they are.", "",
                                    end.strayClosers);
    }
    if (end.droppedAfterRoot) {
        changes << VorendaShelf::tr("something stood after the end of the cabinet's data; it was not read as part "
                                    "of the cabinet.");
    }
    if (end.damaged) {
        // The line number is written in the user's locale, with its digit grouping.
        const QString line = QLocale().toString(end.line);
        const int notWhole = end.lostItems + end.partItems;
        // A cut file gets the sentence about an early end, whatever items were lost. Otherwise the
        // wording says whether every item survived. Example: 2 lost and 1 partial item give
        // notWhole 3, the "items before and after" sentence and the count sentence below.
        if (end.cut) {
            changes << VorendaShelf::tr("it ends early, at line %1; whatever stood after that is lost.").arg(line);
        } else if (notWhole == 0) {
            changes << VorendaShelf::tr("it is damaged at line %1; every item before and after the damage "
                                        "is kept.")
                           .arg(line);
        } else {
            changes << VorendaShelf::tr("it is damaged at line %1; the items before and after the damage are "
                                        "kept.")
                           .arg(line);
        }
        if (notWhole > 0)
            changes << VorendaShelf::tr("%n item(s) there could not be read whole.", "", notWhole);
    }
    // Empty when the walk met nothing, so a sound file has no change to tell.
    return changes;
}
