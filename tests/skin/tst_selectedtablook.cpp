/*
 * Checks that SelectedTabLook::apply, given a group of checkable buttons, draws the checked one in
 * the panel's highlight colours and bold type and leaves the others in its plain colours. It also
 * checks that the look moves to another button when that button is clicked.
 */
#include "TestEnvironment.h"

#include "SelectedTabLook.h"

#include <QButtonGroup>
#include <QPushButton>

// The page buttons of a panel: the checked one is drawn as selected (the selection
// colour, bold type), the others as plain buttons, and the look follows a switch.
class TestSelectedTabLook : public QObject
{
    Q_OBJECT

private slots:
    void checkedButtonStandsOut();
};

void TestSelectedTabLook::checkedButtonStandsOut()
{
    QWidget panel;
    auto* first = new QPushButton(QStringLiteral("General"), &panel);
    auto* second = new QPushButton(QStringLiteral("Cabinet"), &panel);
    QButtonGroup group;
    for (QPushButton* button : {first, second}) {
        button->setCheckable(true);
        group.addButton(button);
    }
    first->setChecked(true);
    SelectedTabLook::apply(&group);
    // The panel's own palette is the reference: the selected look is compared against its
    // Highlight and HighlightedText colours, and the plain look against its Button and ButtonText
    // colours.
    const QPalette plain = panel.palette();
    const auto looksSelected = [&plain](const QPushButton* button) {
        return button->font().bold() && button->palette().color(QPalette::Button) == plain.color(QPalette::Highlight)
            && button->palette().color(QPalette::ButtonText) == plain.color(QPalette::HighlightedText);
    };
    const auto looksPlain = [&plain](const QPushButton* button) {
        return !button->font().bold() && button->palette().color(QPalette::Button) == plain.color(QPalette::Button)
            && button->palette().color(QPalette::ButtonText) == plain.color(QPalette::ButtonText);
    };
    QVERIFY(looksSelected(first));
    QVERIFY(looksPlain(second));
    // In a QButtonGroup, which is exclusive by default, clicking the second button checks it and
    // unchecks the first, so the look has to follow without another call to apply.
    second->click();
    QVERIFY(looksPlain(first));
    QVERIFY(looksSelected(second));
}

VORENDA_TEST_MAIN(TestSelectedTabLook)
#include "tst_selectedtablook.moc"
