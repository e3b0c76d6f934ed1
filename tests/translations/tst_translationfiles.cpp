/*
 * Checks the program's translation files against its sources and against the rules the program
 * relies on. initTestCase must run first: it copies every Vorenda_*.ts into a temporary folder,
 * runs lupdate over the source folders into those copies, and keeps lupdate's output and exit
 * status for the later tests. readTsFile turns a .ts file into Entry records keyed by context,
 * source and comment, so the committed file and its updated copy can be compared entry by entry.
 * Each _data function makes one row per translation file, and the per-language tests read only the
 * committed file, using the small text helpers to count markers, tabs, mnemonics and ampersands.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// One message of a .ts file.
struct Entry
{
    // Taken from the <name> of the enclosing <context>; every message after it in the file carries
    // this context until the next <name>.
    QString context;
    QString source;
    QString comment;
    // From numerus="yes" on the <message>; when set, translations holds one string per
    // <numerusform>, in file order.
    bool numerus = false;
    // Set when the <translation> has any non-empty type attribute, not only "unfinished".
    bool unfinished = false;
    QStringList translations; // one, or one per plural form

    // Translations are left out of the key, so retranslating a text does not make it a new entry;
    // two messages with the same source differ when their context or comment differs.
    QString key() const { return context + QLatin1Char('\n') + source + QLatin1Char('\n') + comment; }
    // How a failure names the message: its context and its text, tabs and line breaks shown.
    QString name() const
    {
        QString text = source;
        text.replace(QLatin1Char('\t'), QLatin1String("\\t")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
        return QStringLiteral("[%1] \"%2\"").arg(context, text);
    }
};

// Returns what was read up to an XML error; error is set only on a failed open (with an empty
// list) or a parse error, so callers pass an empty string and test it afterwards.
QList<Entry> readTsFile(const QString& path, QString& error)
{
    QList<Entry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return entries;
    }
    QXmlStreamReader xml(&file);
    QString context;
    // Descending into <TS> just means reading its children next; any other top-level element is
    // skipped whole.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("TS"))
            continue;
        if (xml.name() != QLatin1String("context")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
                continue;
            }
            if (xml.name() != QLatin1String("message")) {
                xml.skipCurrentElement();
                continue;
            }
            Entry entry;
            entry.context = context;
            // The attribute is read before the children, since numerus decides below how
            // <translation> is read.
            entry.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    entry.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("comment")) {
                    entry.comment = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    entry.unfinished = !xml.attributes().value(QLatin1String("type")).isEmpty();
                    if (entry.numerus) {
                        // readNextStartElement returns false at </translation>, which ends the
                        // loop after the last <numerusform>.
                        while (xml.readNextStartElement())
                            entry.translations << xml.readElementText();
                    } else {
                        entry.translations << xml.readElementText();
                    }
                } else {
                    xml.skipCurrentElement();
                }
            }
            entries << entry;
        }
    }
    // The entries read before the error are still returned with it.
    if (xml.hasError())
        error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return entries;
}

QSet<QString> keysOf(const QList<Entry>& entries)
{
    QSet<QString> keys;
    for (const Entry& entry : entries)
        keys.insert(entry.key());
    return keys;
}

// The names of the entries of `entries` whose key is not in `keys`.
QStringList entriesNotIn(const QList<Entry>& entries, const QSet<QString>& keys)
{
    QStringList names;
    for (const Entry& entry : entries)
        if (!keys.contains(entry.key()))
            names << entry.name();
    return names;
}

// Example: listing("T", {"a", "b"}) gives "T\n    a\n    b"; every caller uses it only for a
// non-empty list.
QString listing(const QString& title, const QStringList& names)
{
    return title + QStringLiteral("\n    ") + names.join(QStringLiteral("\n    "));
}

// The numbered place markers (%1 ... %99) of a text, sorted.
QStringList markers(const QString& text)
{
    // Up to two digits, so "%10" is one marker rather than "%1" and a 0; "%n" never matches and is
    // checked by countsUsePluralForms. Sorting and dropping duplicates let a translation reorder
    // markers or repeat one: "%2 %1" and "%1 %2 %1" both give {"%1", "%2"}.
    static const QRegularExpression marker(QStringLiteral("%\\d{1,2}"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    found.removeDuplicates();
    return found;
}

// The letters marked as keyboard mnemonics ("&File"); "&&" is a plain ampersand.
int mnemonics(const QString& text)
{
    static const QRegularExpression mnemonic(QStringLiteral("(?<!&)&(?=[^&\\s])"));
    QString plain = text;
    // Removing "&&" first keeps a shown ampersand from counting; "&Save && Quit" becomes "&Save
    // Quit" and counts 1.
    plain.remove(QLatin1String("&&"));
    int count = 0;
    // Counting happens through it.next() in the loop's step; the lookahead skips an ampersand
    // before a blank, so "A & B" counts 0.
    for (auto it = mnemonic.globalMatch(plain); it.hasNext(); it.next())
        ++count;
    return count;
}

// The ampersands a text shows as such: doubled ("A && B" in a menu), or alone before a
// blank ("A & B" in a label), which marks no mnemonic.
int plainAmpersands(const QString& text, bool doubled)
{
    // Example: "Help && Support" has one doubled and no lone ampersand; "Hilfe & Support" has one
    // lone and none doubled.
    static const QRegularExpression lone(QStringLiteral("(?<!&)&(?=\\s)"));
    if (doubled)
        return text.count(QLatin1String("&&"));
    QString single = text;
    single.remove(QLatin1String("&&"));
    int count = 0;
    for (auto it = lone.globalMatch(single); it.hasNext(); it.next())
        ++count;
    return count;
}

// A key sequence as the program reads it: "Ctrl+Shift+Up", "Alt+7", "Ctrl+%1".
bool isKeySequenceText(const QString& text)
{
    // One or more modifiers joined by "+" and then a single key token with no "+" or blank, or a
    // bare F key: "Ctrl+%1" and "F10" match, "Escape" and "Ctrl++" do not, so plain key names go
    // unchecked.
    static const QRegularExpression keys(QStringLiteral("^((Ctrl|Shift|Alt|Meta)\\+)+[^+\\s]+$|^F\\d{1,2}$"));
    return keys.match(text).hasMatch();
}

} // namespace

// The translation files against the program's sources. lupdate, run over the source
// folders into copies of the .ts files, must find no text the files lack and no entry
// the sources lost; every entry is translated; and a translation keeps what the
// program fills in (%1, %n), lays out (tabs, mnemonics) or reads back (key sequences).
class TestTranslationFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lupdateReadsEverySource();
    void textsPassedByNameAreMarked();
    void filesHoldExactlyTheSourceTexts_data() { languages(); }
    void filesHoldExactlyTheSourceTexts();
    void everyEntryIsTranslated_data() { languages(); }
    void everyEntryIsTranslated();
    void translationsKeepMarkersTabsAndMnemonics_data() { languages(); }
    void translationsKeepMarkersTabsAndMnemonics();
    void countsUsePluralForms_data() { languages(); }
    void countsUsePluralForms();
    void keySequencesStayReadable_data() { languages(); }
    void keySequencesStayReadable();
    void guidePathNamesTheLanguagesGuide_data() { languages(); }
    void guidePathNamesTheLanguagesGuide();

private:
    static void languages();
    static QString tsFile(const QString& language);
    static bool isPluralOnly(const QString& fileName);
    QList<Entry> entries(const QString& path);

    QTemporaryDir updated;
    QByteArray lupdateOutput;
    int lupdateExitCode = -1;
};

bool TestTranslationFiles::isPluralOnly(const QString& fileName)
{
    // English texts are the sources themselves; only their plural forms need a file.
    return fileName == QLatin1String("Vorenda_en.ts");
}

QString TestTranslationFiles::tsFile(const QString& language)
{
    // VORENDA_SOURCE_DIR is pasted into the literal at compile time, so the folder is the one the
    // test was built from.
    return QStringLiteral(VORENDA_SOURCE_DIR "/Translations/Vorenda_%1.ts").arg(language);
}

void TestTranslationFiles::languages()
{
    QTest::addColumn<QString>("language");
    const QStringList files = QDir(QStringLiteral(VORENDA_SOURCE_DIR "/Translations"))
                                  .entryList({QStringLiteral("Vorenda_*.ts")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // "Vorenda_" is 8 characters and ".ts" is 3: "Vorenda_de.ts" (13) gives mid(8, 2), that is
        // "de".
        const QString language = file.mid(8, file.size() - 11);
        QTest::newRow(qPrintable(language)) << language;
    }
}

// A read error is only a warning; a damaged file shows up through the entries it lacks in the
// tests that use them.
QList<Entry> TestTranslationFiles::entries(const QString& path)
{
    QString error;
    const QList<Entry> read = readTsFile(path, error);
    if (!error.isEmpty())
        qWarning("%s: %s", qPrintable(path), qPrintable(error));
    return read;
}

void TestTranslationFiles::initTestCase()
{
    QVERIFY(updated.isValid());
    const QStringList files = QDir(QStringLiteral(VORENDA_SOURCE_DIR "/Translations"))
                                  .entryList({QStringLiteral("Vorenda_*.ts")}, QDir::Files, QDir::Name);
    QVERIFY2(files.size() >= 3, "the English, German and Spanish translation files are missing");
    QStringList copies;
    QStringList pluralCopies;
    for (const QString& file : files) {
        // The English file goes to a second list so it gets its own lupdate run with -pluralonly;
        // every other file is updated in one run together.
        QStringList& into = isPluralOnly(file) ? pluralCopies : copies;
        into << updated.filePath(file);
        QVERIFY(QFile::copy(QStringLiteral(VORENDA_SOURCE_DIR "/Translations/") + file, into.last()));
    }

    // The same runs as the update_translations build target, into the copies.
    lupdateExitCode = 0;
    // An empty target list is skipped so lupdate is never started without a -ts file.
    for (const bool pluralOnly : {false, true}) {
        const QStringList& targets = pluralOnly ? pluralCopies : copies;
        if (targets.isEmpty())
            continue;
        QProcess lupdate;
        lupdate.setWorkingDirectory(QStringLiteral(VORENDA_SOURCE_DIR));
        // Merging stderr into stdout keeps lupdate's warnings in lupdateOutput, which
        // lupdateReadsEverySource scans.
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        const QStringList folders =
            QStringLiteral(VORENDA_TRANSLATED_FOLDERS).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // -no-obsolete drops entries the sources lost, which filesHoldExactlyTheSourceTexts
        // reports as gone; -locations none leaves no source locations in the files, so moving code
        // alone does not change them.
        QStringList arguments{QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none")};
        if (pluralOnly)
            arguments << QStringLiteral("-pluralonly");
        lupdate.start(QStringLiteral(VORENDA_LUPDATE), arguments + folders + QStringList{QStringLiteral("-ts")} + targets);
        // A run that has not finished after 120 seconds fails initTestCase, which skips every
        // other test.
        QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
        lupdateOutput += lupdate.readAll();
        // One failed run is enough to leave -1; the reset to 0 above means -1 otherwise stands
        // only when initTestCase stopped early.
        if (lupdate.exitStatus() != QProcess::NormalExit || lupdate.exitCode() != 0)
            lupdateExitCode = -1;
    }
}

// lupdate warns where it cannot read a tr() call: that text would never be translated.
void TestTranslationFiles::lupdateReadsEverySource()
{
    QCOMPARE(lupdateExitCode, 0);
    // MultilineOption makes ^ and $ match at each line, so every "path:line: message" line is one
    // warning, as in "src/Foo.cpp:12: Cannot invoke tr() like this".
    static const QRegularExpression warning(QStringLiteral("^\\S+:\\d+: .*$"), QRegularExpression::MultilineOption);
    QStringList warnings;
    for (auto it = warning.globalMatch(QString::fromLocal8Bit(lupdateOutput)); it.hasNext();)
        warnings << it.next().captured();
    QVERIFY2(warnings.isEmpty(), qPrintable(listing(QStringLiteral("lupdate cannot read these texts:"), warnings)));
}

// lupdate finds a text only where the call spells it out. A tr() of a variable, or a
// translate() whose context is a variable, passes silently: its texts must be marked
// for lupdate (QT_TR_NOOP, QT_TRANSLATE_NOOP) in the same file.
void TestTranslationFiles::textsPassedByNameAreMarked()
{
    // translate( followed by a letter or underscore means the context is not a string literal; tr(
    // followed by a name, member access (".", "->") or index, then "," or ")", means a variable is
    // passed. A quoted text starts with a quote and does not match; the lookbehind keeps names
    // such as str( out.
    static const QRegularExpression byName(
        QStringLiteral("(?:\\b(?:QCoreApplication|QApplication|QGuiApplication)::translate\\(\\s*[A-Za-z_]"
                       "|(?<!\\w)tr\\(\\s*[A-Za-z_][\\w.\\[\\]>-]*\\s*[,)])"));
    QStringList unmarked;
    const QStringList folders = QStringLiteral(VORENDA_TRANSLATED_FOLDERS).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        QDirIterator it(QStringLiteral(VORENDA_SOURCE_DIR "/") + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString source = QString::fromUtf8(file.readAll());
            // The check is per file: any NOOP marker anywhere exempts every call in that file.
            if (source.contains(QLatin1String("QT_TR_NOOP")) || source.contains(QLatin1String("QT_TRANSLATE_NOOP")))
                continue;
            for (auto match = byName.globalMatch(source); match.hasNext();) {
                // The line number is the count of line breaks before the match plus one.
                const int start = match.next().capturedStart();
                const int lineStart = source.lastIndexOf(QLatin1Char('\n'), start) + 1;
                // On the last line indexOf returns -1, and mid with a negative length takes the
                // rest of the text.
                unmarked << QStringLiteral("%1:%2: %3")
                                .arg(QDir(QStringLiteral(VORENDA_SOURCE_DIR)).relativeFilePath(file.fileName()))
                                .arg(source.left(start).count(QLatin1Char('\n')) + 1)
                                .arg(source.mid(lineStart, source.indexOf(QLatin1Char('\n'), start) - lineStart).trimmed());
            }
        }
    }
    QVERIFY2(unmarked.isEmpty(),
             qPrintable(listing(QStringLiteral("texts passed by name that nothing marks for lupdate:"), unmarked)));
}

void TestTranslationFiles::filesHoldExactlyTheSourceTexts()
{
    QFETCH(QString, language);
    const QString fileName = QFileInfo(tsFile(language)).fileName();
    const QList<Entry> committed = entries(tsFile(language));
    const QList<Entry> fromSources = entries(updated.filePath(fileName));
    // An empty updated copy means lupdate wrote nothing readable, and both comparisons below would
    // pass vacuously.
    QVERIFY(!fromSources.isEmpty());

    // Texts lupdate found in the sources whose key the committed file does not have.
    const QStringList missing = entriesNotIn(fromSources, keysOf(committed));
    QVERIFY2(missing.isEmpty(),
             qPrintable(listing(QStringLiteral("%1 lacks these texts of the sources (build the target "
                                               "update_translations, then translate them):")
                                    .arg(fileName),
                                missing)));
    // The reverse: committed entries whose key lupdate no longer produced from the sources.
    const QStringList gone = entriesNotIn(committed, keysOf(fromSources));
    QVERIFY2(gone.isEmpty(),
             qPrintable(listing(QStringLiteral("%1 holds texts the sources no longer have (build the target "
                                               "update_translations):")
                                    .arg(fileName),
                                gone)));

    // Same entries, same form: a later lupdate run changes nothing, so merges stay small.
    QFile before(tsFile(language));
    QFile after(updated.filePath(fileName));
    QVERIFY(before.open(QIODevice::ReadOnly) && after.open(QIODevice::ReadOnly));
    // Equal bytes mean the committed file is exactly what update_translations would write, order
    // and whitespace included, not only the same set of keys.
    QVERIFY2(before.readAll() == after.readAll(),
             qPrintable(QStringLiteral("%1 is not in lupdate's form (build the target update_translations)")
                            .arg(fileName)));
}

void TestTranslationFiles::everyEntryIsTranslated()
{
    QFETCH(QString, language);
    QStringList untranslated;
    for (const Entry& entry : entries(tsFile(language))) {
        // An entry is empty when it has no translation or when any plural form is empty, so one
        // blank numerusform is enough.
        bool empty = entry.translations.isEmpty();
        for (const QString& form : entry.translations)
            empty = empty || form.isEmpty();
        if (entry.unfinished || empty)
            untranslated << entry.name() + (entry.unfinished ? QStringLiteral(" (unfinished)") : QString());
    }
    QVERIFY2(untranslated.isEmpty(),
             qPrintable(listing(QStringLiteral("Vorenda_%1.ts leaves these untranslated:").arg(language),
                                untranslated)));
}

void TestTranslationFiles::translationsKeepMarkersTabsAndMnemonics()
{
    QFETCH(QString, language);
    QStringList faults;
    for (const Entry& entry : entries(tsFile(language))) {
        for (const QString& translation : entry.translations) {
            // Empty forms are left to everyEntryIsTranslated, so one fault is not reported twice.
            if (translation.isEmpty())
                continue;
            if (markers(translation) != markers(entry.source))
                faults << entry.name() + QStringLiteral(": place markers %1 become %2")
                                             .arg(markers(entry.source).join(QLatin1Char(' ')),
                                                  markers(translation).join(QLatin1Char(' ')));
            // Menu texts keep their shortcut after a tab ("Beenden\tStrg+Q"), so the count must
            // match exactly.
            if (translation.count(QLatin1Char('\t')) != entry.source.count(QLatin1Char('\t')))
                faults << entry.name() + QStringLiteral(": the tab before the key column is lost or doubled");
            // Rich text has entities ("&nbsp;"), not mnemonics.
            if (!entry.source.contains(QLatin1Char('<')) && mnemonics(translation) != mnemonics(entry.source))
                faults << entry.name() + QStringLiteral(": \"%1\" marks %2 mnemonics, the source %3")
                                             .arg(translation)
                                             .arg(mnemonics(translation))
                                             .arg(mnemonics(entry.source));
            // A menu shows "&&" as one ampersand, a label shows both: the translation
            // writes an ampersand the way its source does, or says "and" in words.
            if (!entry.source.contains(QLatin1Char('<'))) {
                for (const bool doubled : {true, false}) {
                    // Only more ampersands than the source are flagged: "Help && Support" may
                    // become "Ayuda y soporte", but "Hilfe & Support" for it counts one lone
                    // ampersand against none.
                    if (plainAmpersands(translation, doubled) > plainAmpersands(entry.source, doubled))
                        faults << entry.name() + QStringLiteral(": \"%1\" writes an ampersand %2 where the source "
                                                                "does not")
                                                     .arg(translation, doubled ? QStringLiteral("doubled")
                                                                               : QStringLiteral("alone"));
                }
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listing(QStringLiteral("Vorenda_%1.ts:").arg(language), faults)));
}

void TestTranslationFiles::countsUsePluralForms()
{
    QFETCH(QString, language);
    QStringList faults;
    for (const Entry& entry : entries(tsFile(language))) {
        // A source with %n must be numerus and a numerus entry must have %n; a mismatch skips the
        // form check, whose form list would not mean plural forms.
        const bool counted = entry.source.contains(QLatin1String("%n"));
        if (counted != entry.numerus) {
            faults << entry.name()
                    + (counted ? QStringLiteral(": %n without a count given to tr()")
                               : QStringLiteral(": plural forms without %n"));
            continue;
        }
        // The singular may say "one" in words; every other form shows the count.
        for (int form = 1; form < entry.translations.size(); ++form)
            if (!entry.translations.at(form).contains(QLatin1String("%n")))
                faults << entry.name() + QStringLiteral(": plural form %1 lacks %n").arg(form + 1);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listing(QStringLiteral("Vorenda_%1.ts:").arg(language), faults)));
}

// The default hotkeys and shortcuts are read with QKeySequence::fromString in portable
// form: a translation may choose another key, but must name it the portable way
// ("Ctrl", not "Strg").
void TestTranslationFiles::keySequencesStayReadable()
{
    QFETCH(QString, language);
    QStringList faults;
    for (const Entry& entry : entries(tsFile(language))) {
        // Only the first translation is read; a key text is not plural, so it has one.
        if (!isKeySequenceText(entry.source) || entry.translations.isEmpty())
            continue;
        const QString text = entry.translations.first();
        // Filling %1 with "1" lets "Ctrl+%1" parse as Ctrl+1.
        const QString filled = QString(text).replace(QLatin1String("%1"), QLatin1String("1"));
        const QKeySequence key = QKeySequence::fromString(filled, QKeySequence::PortableText);
        // Exactly one chord must come out, and its key, with the modifiers masked off, must be
        // known; an unknown name such as "Strg" does not give that.
        if (key.count() != 1 || (key[0] & ~Qt::KeyboardModifierMask) == Qt::Key_unknown)
            faults << entry.name() + QStringLiteral(": \"%1\" is no key sequence the program can read").arg(text);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listing(QStringLiteral("Vorenda_%1.ts:").arg(language), faults)));
}

// The help window opens the guide its translation names.
void TestTranslationFiles::guidePathNamesTheLanguagesGuide()
{
    QFETCH(QString, language);
    QTranslator translator;
    // Reads the compiled .qm from the program's resources, so the test sees what the running
    // program loads, not the .ts text.
    QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_%1.qm").arg(language)));
    // The source text is the English guide's path itself; translate returns an empty string when
    // the file has no entry for it.
    QString path = translator.translate("HelpWidget", ":/Resources/Help/mac/en/gettingstarted.txt");
    // The English file holds only plural forms, so its path falls back to the source, which is the
    // one expected for "en".
    if (path.isEmpty() && isPluralOnly(QFileInfo(tsFile(language)).fileName()))
        path = QStringLiteral(":/Resources/Help/mac/en/gettingstarted.txt");
    QCOMPARE(path, QStringLiteral(":/Resources/Help/mac/%1/gettingstarted.txt").arg(language));
    // The named guide must also be present in the resources, not just be spelled right.
    QVERIFY(QFile::exists(path));
}

VORENDA_TEST_MAIN(TestTranslationFiles)
#include "tst_translationfiles.moc"
