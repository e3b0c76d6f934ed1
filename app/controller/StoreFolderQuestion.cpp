/*
 * Confirms at start that the store folder can be used, asking the user in a loop until it can or
 * they quit. Each round, confirm() asks obstacle() what blocks use: an unreadable settings file
 * first, then a folder that is missing, not a folder, or not readable. It then shows buttons whose
 * indexes map onto Answer, acts on the choice and checks again. settingsAnswered carries across
 * rounds whether the user has already answered for the unreadable settings file, so that question
 * is not asked again. settingsProblem() words the cause from the last SettingsFileCheck result.
 */
#include "StoreFolderQuestion.h"

#include "FileErrorText.h"
#include "MessageDialog.h"
#include "PathFunctions.h"
#include "SettingsFileCheck.h"
#include "TerminationSignals.h"
#include "UnlockedStoreQuestion.h"
#include "VorendaGlobal.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>

namespace {

// Without its trailing separator, so that a file in the folder's place is seen as one.
QString absoluteStore()
{
    return QDir::cleanPath(QFileInfo(VorendaGlobal::getRootLocation()).absoluteFilePath());
}

bool settingsUnreadable()
{
    return SettingsFileCheck::last().state == SettingsFileCheck::Unreadable;
}

} // namespace

bool StoreFolderQuestion::confirm(int* exitStatus)
{
    *exitStatus = 0;
    // Set once the user chose a folder or asked for a new store, so obstacle() stops halting at an
    // unreadable settings file; Look Again clears it so the file is judged anew after
    // initialize().
    bool settingsAnswered = false;
    for (;;) {
        // A session that ends while the question waits (its quit ends the question's
        // loop) ends the program.
        if (TerminationSignals::requested())
            return false;
        const QString why = obstacle(settingsAnswered);
        if (why.isEmpty())
            return true;
        VorendaGlobal::addToLog(QStringLiteral("StoreFolderQuestion: %1").arg(why));
        if (!UnlockedStoreQuestion::canBeAsked()) {
            qWarning("Vorenda: %s\nNot started: nobody can be asked which Store Folder to use.", qPrintable(why));
            *exitStatus = 1;
            return false;
        }
        const bool storeThere = QFileInfo::exists(absoluteStore());
        // The button indexes match Answer: 0 is LookAgain, 1 is ChooseAnother, 2 is MakeNew when
        // that button is there, and Quit is always last.
        QStringList choices{tr("Look Again"), tr("Choose Another Folder...")};
        // A folder that is there but cannot be read is not made anew.
        if (!storeThere || settingsUnreadable())
            choices << (settingsUnreadable() && !settingsAnswered ? tr("Use the Default Store Folder")
                                                                  : tr("Make a New Store There"));
        choices << tr("Quit");
        // The last button, Quit, is the default.
        int answer = MessageDialog().choose(nullptr, why, MessageDialog::Warning, choices, choices.size() - 1);
        // Quit is recognised by position because its index varies: with three buttons it sits at
        // 2, which as an Answer would be MakeNew. A negative answer, meaning no button was chosen,
        // or a termination signal also quits.
        if (answer == choices.size() - 1 || answer < 0 || TerminationSignals::requested())
            answer = Quit;
        switch (answer) {
        case LookAgain:
            // The drive may be mounted now, the settings file back in its place.
            VorendaGlobal::initialize();
            settingsAnswered = false;
            break;
        case ChooseAnother: {
            const QString chosen = QFileDialog::getExistingDirectory(
                nullptr, tr("Choose the Store Folder"), QFileInfo(absoluteStore()).absolutePath(),
                QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
            // An empty path means the dialog was cancelled, so the question is asked again.
            if (chosen.isEmpty())
                break;
            // With storeFolderNamed set, obstacle() reports a missing chosen folder instead of
            // making it unasked.
            VorendaGlobal::storeFolder = addTrailingSeparator(chosen);
            VorendaGlobal::storeFolderNamed = true;
            QSettings().setValue(QStringLiteral("Main/StoreFolder"), VorendaGlobal::storeFolder);
            settingsAnswered = true;
            VorendaGlobal::addToLog(QStringLiteral("StoreFolderQuestion: The user chose \"%1\"").arg(chosen));
            break;
        }
        case MakeNew:
            // QDir::mkpath also returns true for a folder already there, so on an existing store
            // this button only marks the settings as answered.
            settingsAnswered = true;
            if (!QDir().mkpath(absoluteStore())) {
                MessageDialog().exec(nullptr,
                                     tr("The Store Folder %1 cannot be made.")
                                         .arg(QDir::toNativeSeparators(absoluteStore())),
                                     MessageDialog::Warning, MessageDialog::OkButton);
                // The loop asks again, now without the settings question.
                break;
            }
            VorendaGlobal::addToLog(QStringLiteral("StoreFolderQuestion: Made \"%1\", as the user chose")
                                        .arg(absoluteStore()));
            break;
        default:
            VorendaGlobal::addToLog(QStringLiteral("StoreFolderQuestion: Not started, as the user chose"));
            return false;
        }
    }
}

QString StoreFolderQuestion::obstacle(bool settingsAnswered)
{
    // Checked before the folder: until this is answered, getRootLocation() is not looked at.
    if (settingsUnreadable() && !settingsAnswered) {
        return tr("Vorenda cannot read its settings file %1: %2\n\nSo it does not know which Store Folder holds "
                  "your cabinets. What you change in the settings is not saved while the file cannot be read.",
                  "the file, then why it cannot be read")
            .arg(QDir::toNativeSeparators(SettingsFileCheck::last().path), settingsProblem());
    }
    const QString folder = absoluteStore();
    const QFileInfo store(folder);
    if (!store.exists()) {
        // A first start makes its store unasked; so does a user who answered for the
        // settings by taking the default one.
        if (!VorendaGlobal::storeFolderNamed && QDir().mkpath(folder))
            return QString();
        // Reached for a folder the user or the settings named, and also when making an unnamed one
        // failed.
        return tr("The Store Folder %1, which holds your cabinets, is not there.\n\nIf it lies on a drive that is "
                  "not mounted yet, mount it and look again. A new store is made there only if you choose so.")
            .arg(QDir::toNativeSeparators(folder));
    }
    QString why;
    if (!store.isDir())
        why = tr("it is not a folder.");
    else if (!store.isReadable() || !store.isExecutable())
        why = FileErrorText::forCode(EACCES) + QLatin1Char('.');
    if (why.isEmpty())
        return QString();
    return tr("The Store Folder %1, which holds your cabinets, cannot be read: %2",
              "the folder, then why it cannot be read")
        .arg(QDir::toNativeSeparators(folder), why);
}

QString StoreFolderQuestion::settingsProblem()
{
    const SettingsFileCheck::Result& file = SettingsFileCheck::last();
    switch (file.problem) {
    case SettingsFileCheck::IsFolder:
        return tr("there is a folder in its place.");
    case SettingsFileCheck::NotAFile:
        return tr("it is not a file but a device, a pipe or a socket.");
    case SettingsFileCheck::LinkToNothing:
        return tr("it is a link to %1, which is not there.").arg(QDir::toNativeSeparators(file.linkTarget));
    case SettingsFileCheck::TooLarge:
        // Shifting right by 20 turns bytes into whole megabytes, rounding down: 10485760 gives 10.
        return tr("it is larger than %1 MB.").arg(SettingsFileCheck::largestFile >> 20);
    case SettingsFileCheck::CannotOpen:
        return FileErrorText::forCode(file.errorNumber) + QLatin1Char('.');
    case SettingsFileCheck::NoProblem:
        break;
    }
    // NoProblem, or any value not listed, gives an empty text.
    return QString();
}
