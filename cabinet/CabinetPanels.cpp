/*
 * Tells whether one of the program's panels is busy with a given cabinet, and raises every
 * existing panel. workOn checks the quick search, the personalization and quick-start links, the
 * item properties dialog and the add progress panel in turn; raise lifts each panel that exists,
 * then the questions they wait for.
 */
#include "CabinetPanels.h"

#include "AddProgressWidget.h"
#include "ItemPropertiesDialog.h"
#include "PersonalizationLink.h"
#include "PreferencesWidget.h"
#include "QuickSearchWidget.h"
#include "QuestionStacking.h"
#include "QuickStartLink.h"
#include "VorendaShelf.h"

bool CabinetPanels::workOn(const VorendaShelf& shelf)
{
    // A visible quick search over the whole program counts for every cabinet, whichever one is
    // passed.
    if (QuickSearchWidget::visible() && QuickSearchWidget::instance()->searchingVorenda())
        return true;
    const PersonalizationLink* personalization = PersonalizationLink::installed();
    if (personalization && personalization->editedShelf() == &shelf)
        return true;
    const QuickStartLink* quickStart = QuickStartLink::installed();
    if (quickStart && quickStart->servedShelf() == &shelf)
        return true;
    if (ItemPropertiesDialog::visible() && ItemPropertiesDialog::instance()->getItemView() == shelf.view)
        return true;
    return AddProgressWidget::visible() && AddProgressWidget::instance()->shelf == &shelf;
}

void CabinetPanels::raise()
{
    if (PersonalizationLink* personalization = PersonalizationLink::installed())
        personalization->raise();
    if (QuickStartLink* quickStart = QuickStartLink::installed())
        quickStart->raise();
    for (QWidget* panel : {static_cast<QWidget*>(AddProgressWidget::instance()),
                           static_cast<QWidget*>(PreferencesWidget::instance())}) {
        if (panel)
            panel->raise();
    }
    if (ItemPropertiesDialog* properties = ItemPropertiesDialog::shownInstance())
        properties->raise();
    // A question one of them waits for stays above it.
    QuestionStacking::raiseQuestions();
}
