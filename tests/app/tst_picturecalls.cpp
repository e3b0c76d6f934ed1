#include "TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The sources of every library the program links, found from its build files, call no
// Qt function that decodes a picture file by its name, nor give Qt folders to find
// icons in: a picture file that is not the program's own resource is decoded only
// through SystemPictureFile, which checks and reads it once, or by the image helper.
// Whether an argument is a path is told by how the file declares it. Every application
// object is made through MyQApplication, which gives Qt no icon folder and loads only the
// allowed image plug-ins before any window can exist.
class TestPictureCalls : public QObject
{
    Q_OBJECT

private slots:
    void linkedLibrariesAreFound();
    void noPictureIsDecodedByName_data();
    void noPictureIsDecodedByName();
    void sourcesOfTheProgramDecodeNoPictureByName();
    void applicationObjectsAreFound_data();
    void applicationObjectsAreFound();
    void everyApplicationObjectOfTheProgramIsMyQApplication();
};

namespace {

const QString sourceRoot = QStringLiteral(VORENDA_SOURCE_DIR);

QString textOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The text with its comments blanked out, its lines kept; strings stay.
QString withoutComments(const QString& text)
{
    QString out = text;
    enum { Code, Line, Block, String, Char } state = Code;
    for (int i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        const QChar next = i + 1 < out.size() ? out.at(i + 1) : QChar();
        switch (state) {
        case Code:
            if (c == QLatin1Char('/') && next == QLatin1Char('/'))
                state = Line;
            else if (c == QLatin1Char('/') && next == QLatin1Char('*'))
                state = Block;
            else if (c == QLatin1Char('"'))
                state = String;
            else if (c == QLatin1Char('\''))
                state = Char;
            break;
        case String:
        case Char:
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char(state == String ? '"' : '\''))
                state = Code;
            break;
        case Line:
            if (c == QLatin1Char('\n'))
                state = Code;
            break;
        case Block:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                out[i] = out[i + 1] = QLatin1Char(' ');
                ++i;
                state = Code;
            }
            break;
        }
        if ((state == Line || state == Block) && c != QLatin1Char('\n'))
            out[i] = QLatin1Char(' ');
    }
    return out;
}

// The calls of a CMake command `command` in `text`, each its words.
QList<QStringList> commandCalls(const QString& text, const QString& command)
{
    QList<QStringList> calls;
    const QRegularExpression start(QStringLiteral("(?:^|\\s)%1\\s*\\(").arg(command));
    auto match = start.globalMatch(text);
    while (match.hasNext()) {
        const auto found = match.next();
        const int close = text.indexOf(QLatin1Char(')'), found.capturedEnd());
        if (close > 0)
            calls << text.mid(found.capturedEnd(), close - found.capturedEnd())
                         .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
    return calls;
}

// The folders of the program's sources: app/ itself and the folder of each library it
// links, followed through the libraries they link.
QStringList programFolders(QString* missing = nullptr)
{
    // Where each library is made, and what it links.
    QHash<QString, QString> folderOf;
    QHash<QString, QStringList> linked;
    QDirIterator it(sourceRoot, {QStringLiteral("CMakeLists.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Build folders inside the sources hold generated files only; the sources
        // themselves may well lie under a folder named "build".
        if (file.mid(sourceRoot.size() + 1).startsWith(QLatin1String("build")))
            continue;
        const QString text = textOf(file);
        for (const QString& command : {QStringLiteral("vorenda_library"), QStringLiteral("add_library")})
            for (const QStringList& words : commandCalls(text, command))
                if (!words.isEmpty()) {
                    folderOf.insert(words.first(), QFileInfo(file).absolutePath());
                    linked[words.first()] += words.mid(1);
                }
        for (const QStringList& words : commandCalls(text, QStringLiteral("target_link_libraries")))
            if (!words.isEmpty())
                linked[words.first()] += words.mid(1);
    }
    QStringList folders{sourceRoot + QStringLiteral("/app")};
    QStringList waiting = linked.value(QStringLiteral("vorenda"));
    QSet<QString> seen;
    while (!waiting.isEmpty()) {
        const QString name = waiting.takeFirst();
        if (!name.startsWith(QLatin1String("vorenda_")) || seen.contains(name))
            continue;
        seen.insert(name);
        if (!folderOf.contains(name)) {
            if (missing)
                *missing += name + QLatin1Char(' ');
            continue;
        }
        folders << folderOf.value(name);
        waiting += linked.value(name);
    }
    return folders;
}

// The headers of the program's libraries, without comments.
const QString& programHeaders()
{
    static const QString headers = [] {
        QString text;
        for (const QString& folder : programFolders())
            for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.h")}, QDir::Files))
                text += withoutComments(textOf(file.absoluteFilePath())) + QLatin1Char('\n');
        return text;
    }();
    return headers;
}

const QString pictureTypes = QStringLiteral("QPixmap|QImage|QIcon|QImageReader|QSvgRenderer|QMovie");

// The type `name` is declared with in `code`; empty when no declaration is found.
QString declaredType(const QString& code, const QString& name)
{
    // "Type name" of a variable, parameter or member; "Type name(" of a function.
    const QRegularExpression declaration(
        QStringLiteral("([A-Za-z_][\\w:]*(?:<[^;()]*>)?)\\s*[&*]*\\s*(?:const\\s+)?\\b(?:\\w+::)*%1\\s*[;,)=({\\[:]")
            .arg(QRegularExpression::escape(name)));
    auto match = declaration.globalMatch(code);
    while (match.hasNext()) {
        const QString type = match.next().captured(1);
        static const QSet<QString> notTypes{QStringLiteral("return"), QStringLiteral("new"),
                                            QStringLiteral("else"), QStringLiteral("case")};
        if (!notTypes.contains(type))
            return type;
    }
    return QString();
}

// Whether `argument`, the first argument of a picture call in `code`, may name a file:
// a string, or what the file declares as one; whatever the file does not declare counts
// as one.
bool mayBePath(const QString& code, QString argument)
{
    argument = argument.trimmed();
    if (argument.isEmpty() || argument.contains(QLatin1String("\":/")))
        return false;
    if (argument.at(0).isDigit() || argument.startsWith(QLatin1String("new ")))
        return false;
    // A parameter list: this is the declaration of a function, not a call.
    static const QRegularExpression parameter(
        QStringLiteral("^(const\\s+)?((Q\\w+|int|qreal|bool|double|float|unsigned|char|uchar|quint\\w+|qint\\w+)\\b[\\w:<>]*"
                       "\\s*[&*]*|[A-Z][\\w:]*(<.*>)?\\s*[&*]+)\\s*\\w+\\s*(=.*)?$"));
    if (parameter.match(argument).hasMatch())
        return false;
    static const QRegularExpression stringStart(
        QStringLiteral("^(\"|QStringLiteral|QLatin1String|QString\\b|tr\\s*\\(|QFile::decodeName|QDir\\b|QFileInfo\\b)"));
    if (stringStart.match(argument).hasMatch())
        return true;
    // The expression's last link: "a.b(x)->c(y)" is judged by c, called.
    QString last;
    int depth = 0;
    for (int i = 0; i < argument.size(); ++i) {
        const QChar c = argument.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char(']'))
            --depth;
        if (depth == 0 && (c == QLatin1Char('.') || (c == QLatin1Char('>') && i > 0 && argument.at(i - 1) == QLatin1Char('-'))))
            last.clear();
        else
            last += c;
    }
    static const QRegularExpression link(QStringLiteral("^[&*\\s]*(?:\\w+::)*(\\w+)\\s*(\\(?)"));
    const auto parts = link.match(last);
    if (!parts.hasMatch())
        return true;
    const QString name = parts.captured(1);
    const bool call = !parts.captured(2).isEmpty();
    // What a container gives is whatever it holds.
    static const QSet<QString> held{QStringLiteral("value"), QStringLiteral("at"), QStringLiteral("first"),
                                    QStringLiteral("last"), QStringLiteral("front"), QStringLiteral("back"),
                                    QStringLiteral("key"), QStringLiteral("take"), QStringLiteral("takeFirst")};
    if (call && held.contains(name))
        return true;
    static const QSet<QString> pictureMakers{
        QStringLiteral("fromImage"), QStringLiteral("fromData"), QStringLiteral("toImage"), QStringLiteral("scaled"),
        QStringLiteral("copy"),      QStringLiteral("pixmap"),   QStringLiteral("convertToFormat"),
        QStringLiteral("bits"),      QStringLiteral("constBits"),
        QStringLiteral("qMax"),      QStringLiteral("qMin"),     QStringLiteral("qCeil"), QStringLiteral("qRound"),
        QStringLiteral("size"),      QStringLiteral("width"),    QStringLiteral("height"), QStringLiteral("std"),
        QStringLiteral("this")};
    if (pictureMakers.contains(name) || (call && name.startsWith(QLatin1Char('Q'))))
        return false;
    static const QRegularExpression textTypes(
        QStringLiteral("^(QString|QStringRef|QStringView|QLatin1String|char|auto)$"));
    QString type = declaredType(code, name);
    // A function of another file is declared in its header.
    if (type.isEmpty() && call)
        type = declaredType(programHeaders(), name);
    if (type.isEmpty())
        return true;
    return textTypes.match(type.section(QLatin1String("::"), -1)).hasMatch();
}

// The first argument of the call whose "(" is at `open` in `code`.
QString firstArgument(const QString& code, int open)
{
    int depth = 0;
    for (int i = open; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']'))
            --depth;
        else if (c == QLatin1Char('"')) {
            while (++i < code.size() && code.at(i) != QLatin1Char('"'))
                if (code.at(i) == QLatin1Char('\\'))
                    ++i;
        }
        if (depth == 0 || (depth == 1 && c == QLatin1Char(',')))
            return code.mid(open + 1, i - open - 1);
    }
    return QString();
}

// The calls in `code` that decode a picture by its name or give Qt folders of icons,
// each "line: text". `declarations` is the code the names are looked up in: the file
// and its header.
QStringList pictureCallsByName(const QString& code, const QString& declarations)
{
    QStringList found;
    const auto lineOf = [&code](int at) { return code.left(at).count(QLatin1Char('\n')) + 1; };
    const auto add = [&](int at, int end) {
        found << QStringLiteral("%1: %2").arg(lineOf(at)).arg(code.mid(at, end - at).simplified());
    };
    // Always by name, or Qt's own search by name.
    static const QRegularExpression searches(QStringLiteral(
        "\\b(QIcon::fromTheme|setThemeSearchPaths|setFallbackSearchPaths|addFile|setFileName)\\s*\\("));
    auto match = searches.globalMatch(code);
    while (match.hasNext()) {
        const auto call = match.next();
        const int open = call.capturedEnd() - 1;
        const QString argument = firstArgument(code, open);
        const bool fileName = call.captured(1) == QLatin1String("setFileName");
        // setFileName is a picture call only on a reader of pictures.
        if (fileName) {
            static const QRegularExpression receiver(QStringLiteral("(\\w+)\\s*(?:\\.|->)\\s*setFileName\\s*\\($"));
            const QString name = receiver.match(code.left(call.capturedEnd())).captured(1);
            if (!QRegularExpression(QStringLiteral("\\b(%1)\\b").arg(pictureTypes))
                     .match(declaredType(declarations, name))
                     .hasMatch())
                continue;
        }
        if (!argument.contains(QLatin1String("\":/")))
            add(call.capturedStart(), open + argument.size() + 2);
    }
    // A picture made or loaded from a path.
    static const QRegularExpression made(
        QStringLiteral("(?<![\\w:.>])(?:std::make_\\w+<(?:%1)>|(?:new\\s+)?\\b(?:%1)\\b(?:\\s+\\w+)?)\\s*[({]")
            .arg(pictureTypes));
    match = made.globalMatch(code);
    while (match.hasNext()) {
        const auto call = match.next();
        const int open = call.capturedEnd() - 1;
        const QString argument = firstArgument(code, open);
        if (mayBePath(declarations, argument))
            add(call.capturedStart(), open + argument.size() + 2);
    }
    static const QRegularExpression load(QStringLiteral("(\\w+)\\s*(?:\\.|->)\\s*load\\s*\\("));
    match = load.globalMatch(code);
    while (match.hasNext()) {
        const auto call = match.next();
        const QString type = declaredType(declarations, call.captured(1));
        if (!QRegularExpression(QStringLiteral("\\b(%1)\\b").arg(pictureTypes)).match(type).hasMatch())
            continue;
        const int open = call.capturedEnd() - 1;
        const QString argument = firstArgument(code, open);
        if (mayBePath(declarations, argument))
            add(call.capturedStart(), open + argument.size() + 2);
    }
    return found;
}

// The places in `code` where a QApplication or QGuiApplication is made, each "line: text".
QStringList applicationObjectsMade(const QString& code)
{
    static const QRegularExpression made(QStringLiteral(
        "(?<![\\w:<])(?:new\\s+)?Q(?:Gui)?Application\\s*(?:\\(|\\w+\\s*[({])|std::make_\\w+<Q(?:Gui)?Application>"));
    QStringList found;
    auto match = made.globalMatch(code);
    while (match.hasNext()) {
        const auto place = match.next();
        found << QStringLiteral("%1: %2")
                     .arg(code.left(place.capturedStart()).count(QLatin1Char('\n')) + 1)
                     .arg(place.captured().simplified());
    }
    return found;
}

} // namespace

// The folders found are the program's libraries, the helpers' not among them.
void TestPictureCalls::linkedLibrariesAreFound()
{
    QString missing;
    const QStringList folders = programFolders(&missing);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    for (const QString& folder : {QStringLiteral("/base"), QStringLiteral("/sources"), QStringLiteral("/sources/base"),
                                  QStringLiteral("/cabinet"), QStringLiteral("/scene"), QStringLiteral("/panels"),
                                  QStringLiteral("/app/controller"), QStringLiteral("/platform")})
        QVERIFY2(folders.contains(sourceRoot + folder), qPrintable(folder));
    for (const QString& folder : folders)
        QVERIFY2(!folder.contains(QLatin1String("/helpers/")), qPrintable(folder));
}

void TestPictureCalls::noPictureIsDecodedByName_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("calls");

    QTest::newRow("pixmap of a path") << "void f(const QString& path) { QPixmap p = QPixmap(path); }" << 1;
    QTest::newRow("named pixmap of a path") << "void f(const QString& path) { QPixmap p(path); }" << 1;
    QTest::newRow("image of a member") << "struct E { QString icon; }; void f(E e) { QImage(e.icon); }" << 1;
    QTest::newRow("icon of a value found") << "void f(QMap<int, QString> m) { QIcon(m.begin().value()); }" << 1;
    QTest::newRow("reader of a literal") << "QImageReader reader(\"/usr/share/x.png\");" << 1;
    QTest::newRow("renderer made") << "auto r = std::make_unique<QSvgRenderer>(QStringLiteral(\"a.svg\"));" << 1;
    QTest::newRow("image loaded") << "void f(const QString& p) { QImage image; image.load(p); }" << 1;
    QTest::newRow("theme icon") << "QIcon i = QIcon::fromTheme(QStringLiteral(\"edit\"));" << 1;
    QTest::newRow("search paths") << "void f(QStringList l) { QIcon::setThemeSearchPaths(l); }" << 1;
    QTest::newRow("resource literal") << "QIcon i(QStringLiteral(\":/Resources/a.png\"));" << 0;
    QTest::newRow("resource search path") << "QIcon::setThemeSearchPaths({QStringLiteral(\":/none\")});" << 0;
    QTest::newRow("pixmap of an image") << "void f(const QImage& made) { QIcon(QPixmap::fromImage(made)); }" << 0;
    QTest::newRow("canvas") << "void f(int w) { QPixmap canvas(w, w); QImage i(QSize(2, 2), 0); }" << 0;
    QTest::newRow("reader of a device") << "void f(QIODevice* device) { QImageReader r(device, \"png\"); }" << 0;
    QTest::newRow("reader of a buffer") << "QBuffer buffer; QImageReader r(&buffer);" << 0;
    QTest::newRow("engine") << "QIcon icon(new Engine(files));" << 0;
    QTest::newRow("function declared") << "QPixmap sharp(const QString& path);" << 0;
    QTest::newRow("copy of a pixmap") << "void f(const QPixmap& pixmap) { QIcon icon(pixmap); }" << 0;
    QTest::newRow("said in a comment") << "// QPixmap(path) is never called\n" << 0;
}

void TestPictureCalls::noPictureIsDecodedByName()
{
    QFETCH(QString, code);
    QFETCH(int, calls);
    const QString clean = withoutComments(code);
    const QStringList found = pictureCallsByName(clean, clean);
    QVERIFY2(found.size() == calls, qPrintable(found.join(QLatin1String(" | "))));
}

void TestPictureCalls::sourcesOfTheProgramDecodeNoPictureByName()
{
    // The gate's own files are the one place a checked file's bytes are decoded.
    const QSet<QString> gate{QStringLiteral("SystemPictureFile.cpp"), QStringLiteral("SystemPictureFile.h")};
    QStringList found;
    int scanned = 0;
    for (const QString& folder : programFolders()) {
        const QFileInfoList files =
            QDir(folder).entryInfoList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
        for (const QFileInfo& file : files) {
            if (gate.contains(file.fileName()))
                continue;
            ++scanned;
            const QString code = withoutComments(textOf(file.absoluteFilePath()));
            const QString header = file.suffix() == QLatin1String("cpp")
                ? withoutComments(textOf(file.absolutePath() + QLatin1Char('/') + file.completeBaseName()
                                         + QStringLiteral(".h")))
                : QString();
            for (const QString& call : pictureCallsByName(code, code + QLatin1Char('\n') + header))
                found << file.absoluteFilePath().mid(sourceRoot.size() + 1) + QLatin1Char(':') + call;
        }
    }
    QVERIFY2(scanned > 300, qPrintable(QString::number(scanned)));
    QVERIFY2(found.isEmpty(), qPrintable(QLatin1Char('\n') + found.join(QLatin1Char('\n'))));
}

void TestPictureCalls::applicationObjectsAreFound_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("made");
    QTest::newRow("on the stack") << "int main(int c, char** v) { QApplication app(c, v); }" << 1;
    QTest::newRow("on the heap") << "auto* app = new QGuiApplication(c, v);" << 1;
    QTest::newRow("made unique") << "auto app = std::make_unique<QApplication>(c, v);" << 1;
    QTest::newRow("a base") << "struct A : QApplication { A(int& c, char** v) : QApplication(c, v) {} };" << 1;
    QTest::newRow("the program's own") << "MyQApplication app(argc, argv);" << 0;
    QTest::newRow("static function") << "QApplication::setQuitOnLastWindowClosed(false);" << 0;
    QTest::newRow("cast") << "auto* a = qobject_cast<QApplication*>(QCoreApplication::instance());" << 0;
}

void TestPictureCalls::applicationObjectsAreFound()
{
    QFETCH(QString, code);
    QFETCH(int, made);
    const QStringList found = applicationObjectsMade(withoutComments(code));
    QVERIFY2(found.size() == made, qPrintable(found.join(QLatin1String(" | "))));
}

// Only MyQApplication makes one: a second start's message, a question before the cabinets
// and the program itself all come after Qt's safe state, whatever main does first.
void TestPictureCalls::everyApplicationObjectOfTheProgramIsMyQApplication()
{
    QStringList found;
    bool ownSeen = false;
    for (const QString& folder : programFolders()) {
        const QFileInfoList files =
            QDir(folder).entryInfoList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
        for (const QFileInfo& file : files) {
            const QStringList made = applicationObjectsMade(withoutComments(textOf(file.absoluteFilePath())));
            if (file.fileName() == QLatin1String("MyQApplication.cpp")) {
                ownSeen = made.size() == 1;
                continue;
            }
            for (const QString& place : made)
                found << file.absoluteFilePath().mid(sourceRoot.size() + 1) + QLatin1Char(':') + place;
        }
    }
    QVERIFY(ownSeen);
    QVERIFY2(found.isEmpty(), qPrintable(QLatin1Char('\n') + found.join(QLatin1Char('\n'))));
}

VORENDA_TEST_MAIN_APP(TestPictureCalls, QCoreApplication)
#include "tst_picturecalls.moc"
