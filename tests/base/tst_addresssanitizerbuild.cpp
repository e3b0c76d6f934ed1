#include "TestEnvironment.h"

#include "AddressSanitizerBuild.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <dlfcn.h>

// Every place that acts differently under AddressSanitizer asks one header. It must
// tell such a build under both compilers: g++ defines __SANITIZE_ADDRESS__, clang (the
// fuzz build's compiler) only answers __has_feature.
class TestAddressSanitizerBuild : public QObject
{
    Q_OBJECT

private slots:
    void thisBuildIsToldRight();
    void eachCompilerIsToldRight_data();
    void eachCompilerIsToldRight();
};

void TestAddressSanitizerBuild::thisBuildIsToldRight()
{
    // The sanitizer's run-time is in the process exactly when the build used it.
    const bool runtimePresent = ::dlsym(RTLD_DEFAULT, "__asan_init") != nullptr;
    QCOMPARE(VORENDA_ADDRESS_SANITIZER == 1, runtimePresent);
}

void TestAddressSanitizerBuild::eachCompilerIsToldRight_data()
{
    QTest::addColumn<QString>("compiler");
    QTest::addColumn<bool>("sanitized");
    for (const char* compiler : {"g++", "clang++"}) {
        QTest::addRow("%s", compiler) << QString::fromLatin1(compiler) << false;
        QTest::addRow("%s -fsanitize=address", compiler) << QString::fromLatin1(compiler) << true;
    }
}

void TestAddressSanitizerBuild::eachCompilerIsToldRight()
{
    QFETCH(QString, compiler);
    QFETCH(bool, sanitized);
    const QString program = QStandardPaths::findExecutable(compiler);
    if (program.isEmpty())
        QSKIP(qPrintable(compiler + QStringLiteral(" is not installed")));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile source(dir.filePath(QStringLiteral("check.cpp")));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write("#include \"AddressSanitizerBuild.h\"\n"
                 "static_assert(VORENDA_ADDRESS_SANITIZER == EXPECTED, \"told wrong\");\n");
    source.close();
    // Only the preprocessor and the compiler's front end run: nothing is linked.
    QStringList arguments{QStringLiteral("-std=c++17"), QStringLiteral("-fsyntax-only"),
                          QStringLiteral("-DEXPECTED=%1").arg(sanitized ? 1 : 0),
                          QStringLiteral("-I" VORENDA_SOURCE_DIR "/base"), source.fileName()};
    if (sanitized)
        arguments.prepend(QStringLiteral("-fsanitize=address"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    QVERIFY(process.waitForFinished(-1));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAll().constData());
}

VORENDA_TEST_MAIN(TestAddressSanitizerBuild)
#include "tst_addresssanitizerbuild.moc"
