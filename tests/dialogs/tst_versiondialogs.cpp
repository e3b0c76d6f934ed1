/*
 * Tests the new-version and About dialogs through their own widgets. Each test builds a dialog.
 * Where the dialog must run modally, a QuestionDriver is given a callback that acts on the dialog
 * during exec(): key presses, mouse clicks or a title-bar close. The test then checks exec()'s
 * result and that the callback ran. VorendaGlobal's version statics are changed only under a
 * VersionGuard, which restores them when the test function ends.
 */
#include "QuestionDriver.h"
#include "TestEnvironment.h"

#include "AboutDialog.h"
#include "NewVersionDialog.h"
#include "VorendaGlobal.h"

#include <QScrollBar>
#include <QTranslator>

namespace {

// Restores the version statics a test changes.
struct VersionGuard
{
    // The values to restore are copied when the guard is built, so it must be declared before the
    // statics are assigned.
    int minor = VorendaGlobal::MINOR_VER;
    int beta = VorendaGlobal::BETA_VER;
    ~VersionGuard()
    {
        VorendaGlobal::MINOR_VER = minor;
        VorendaGlobal::BETA_VER = beta;
    }
};

} // namespace

class TestVersionDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::instance()->initializeGlobals(); }

    void newVersionAnswers_data();
    void newVersionAnswers();
    void newVersionTexts();
    void longWhatsNewStartsAtTheTop();
    void aboutShowsVersion_data();
    void aboutShowsVersion();
    void aboutEnds_data();
    void aboutEnds();
    void germanTexts();
};

void TestVersionDialogs::newVersionAnswers_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");  // 0: the title bar's close button
    QTest::addColumn<int>("result");
    QTest::newRow("Return") << "okButton" << int(Qt::Key_Return) << 1;
    QTest::newRow("Enter with the check box focused") << "autoUpdatesCheckBox" << int(Qt::Key_Enter) << 1;
    // Expected 1 even with Later focused: Return gives the default button's answer, not the
    // focused button's.
    QTest::newRow("Return with Later focused") << "cancelButton" << int(Qt::Key_Return) << 1;
    QTest::newRow("Escape") << "okButton" << int(Qt::Key_Escape) << 0;
    // A title-bar close answers 0, the same as Escape.
    QTest::newRow("title-bar close") << "okButton" << 0 << 0;
}

void TestVersionDialogs::newVersionAnswers()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, result);

    NewVersionDialog dialog;
    QuestionDriver driver(waiting(&dialog), [&](QWidget*) {
        // The focus column names a child by object name, so a renamed widget makes this lookup
        // fail rather than click the wrong widget.
        QWidget* target = dialog.findChild<QWidget*>(focus);
        QVERIFY(target);
        if (key == 0)
            closeFromTitleBar(&dialog);
        else
            QTest::keyClick(target, Qt::Key(key));
    });
    QCOMPARE(dialog.exec(), result);
    QVERIFY(driver.ran());
    QVERIFY(!dialog.isVisible());
}

void TestVersionDialogs::newVersionTexts()
{
    NewVersionDialog dialog;
    QVERIFY(isOwnedDialogWindow(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vorenda"));
    QVERIFY(dialog.okButton->isDefault());
    QCOMPARE(dialog.okButton->text(), QStringLiteral("Download"));
    QCOMPARE(dialog.cancelButton->text(), QStringLiteral("Later"));
    QVERIFY(dialog.whatsNewEdit->isReadOnly());
    // The minor number is shown as two two-digit parts: 3607 gives 36 and 07, so "1.36.07"; below,
    // 5 gives "2.00.05".
    dialog.setVersion(1, 3607);
    QCOMPARE(dialog.introLabel->text(),
             QStringLiteral("Vorenda 1.36.07 is available for download. It is recommended that you install "
                            "this new version to keep your product updated."));
    dialog.setVersion(2, 5);
    QVERIFY(dialog.introLabel->text().startsWith(QLatin1String("Vorenda 2.00.05 is available")));

    // The box keeps its state across the answer: the caller reads it after "Later".
    QuestionDriver driver(waiting(&dialog), [&](QWidget*) {
        QTest::mouseClick(dialog.autoUpdatesCheckBox, Qt::LeftButton);
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), 0);
    QVERIFY(dialog.autoUpdatesCheckBox->isChecked());
}

void TestVersionDialogs::longWhatsNewStartsAtTheTop()
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Change number %1").arg(i);
    NewVersionDialog dialog;
    // Stale text is set first, so the check below proves setWhatsNew replaces it rather than
    // appends.
    dialog.whatsNewEdit->setPlainText(QStringLiteral("left over from before"));
    dialog.setWhatsNew(lines.join(QLatin1Char('\n')));
    QuestionDriver driver(waiting(&dialog), [&](QWidget*) {
        QScrollBar* bar = dialog.whatsNewEdit->verticalScrollBar();
        // The 200 lines give the scroll bar a range; without it, a value of 0 would prove nothing
        // about starting at the top.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(dialog.whatsNewEdit->textCursor().position(), 0);
        QVERIFY(dialog.whatsNewEdit->toPlainText().startsWith(QLatin1String("Change number 1\n")));
        QVERIFY(!dialog.whatsNewEdit->toPlainText().contains(QLatin1String("left over")));
        // Closing from inside the callback is what lets exec() below return.
        dialog.close();
    });
    dialog.exec();
    QVERIFY(driver.ran());
}

void TestVersionDialogs::aboutShowsVersion_data()
{
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("beta");
    QTest::addColumn<QString>("shown");
    QTest::newRow("this version") << 3500 << 0 << "v1.35.00";
    QTest::newRow("patch") << 3607 << 0 << "v1.36.07";
    // Minor 5 is padded to "00.05" and 1234 splits into "12.34", so each part is kept to two
    // digits.
    QTest::newRow("small minor") << 5 << 0 << "v1.00.05";
    QTest::newRow("four digits") << 1234 << 0 << "v1.12.34";
    QTest::newRow("beta") << 3500 << 1 << "v1.35.00 (BETA)";
}

void TestVersionDialogs::aboutShowsVersion()
{
    QFETCH(int, minor);
    QFETCH(int, beta);
    QFETCH(QString, shown);

    // Even when a comparison below fails and returns early, the guard's destructor puts the
    // statics back for the next row.
    VersionGuard guard;
    VorendaGlobal::MINOR_VER = minor;
    VorendaGlobal::BETA_VER = beta;
    AboutDialog dialog;
    QCOMPARE(dialog.versionLabel->text(), shown);
}

void TestVersionDialogs::aboutEnds_data()
{
    // Two sentinels share this column: 0 clicks OK and -1 closes from the title bar; any other
    // value is sent as a key.
    QTest::addColumn<int>("key");  // 0: the OK button, -1: the title bar's close button
    QTest::newRow("OK") << 0;
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("title-bar close") << -1;
}

void TestVersionDialogs::aboutEnds()
{
    QFETCH(int, key);

    AboutDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About Vorenda"));
    QVERIFY(isOwnedDialogWindow(&dialog));
    // pixmap() is checked for a null pointer before isNull() is called on it.
    QVERIFY(dialog.label->pixmap() && !dialog.label->pixmap()->isNull());
    QuestionDriver driver(waiting(&dialog), [&](QWidget*) {
        if (key == 0)
            QTest::mouseClick(dialog.okButton, Qt::LeftButton);
        else if (key == -1)
            closeFromTitleBar(&dialog);
        else
            typeKey(&dialog, Qt::Key(key));
    });
    QCOMPARE(dialog.exec(), 0);
    QVERIFY(driver.ran());
    QVERIFY(!dialog.isVisible());
}

void TestVersionDialogs::germanTexts()
{
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/Translations/Vorenda_de.qm")));
    // The translator is active only while both dialogs are built and setVersion runs, so the
    // checks show their texts are fixed at that time.
    QApplication::installTranslator(&german);
    NewVersionDialog dialog;
    dialog.setVersion(1, 3607);
    AboutDialog about;
    QApplication::removeTranslator(&german);

    QVERIFY(dialog.introLabel->text().contains(QLatin1String("1.36.07")));
    QVERIFY(dialog.introLabel->text().contains(QLatin1String("Herunterladen")));
    QCOMPARE(dialog.cancelButton->text(), QStringLiteral("Später"));
    QCOMPARE(about.windowTitle(), QStringLiteral("Über Vorenda"));
    // The version text stays untranslated and shows the statics as the guards left them: minor
    // 3500, no beta.
    QCOMPARE(about.versionLabel->text(), QStringLiteral("v1.35.00"));
}

VORENDA_TEST_MAIN(TestVersionDialogs)
#include "tst_versiondialogs.moc"
