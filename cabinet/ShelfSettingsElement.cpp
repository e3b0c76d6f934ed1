#include "ShelfSettingsElement.h"

#include "DataFileText.h"
#include "DockOptionActions.h"
#include "DockableWidget.h"
#include "ShelfActions.h"
#include "ShelfDataWriter.h"
#include "ShelfLog.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"
#include "XmlAttributes.h"

#include <QAction>
#include <QXmlStreamReader>

#include <climits>

namespace {

// The rules differ only in reading a missing or empty attribute; writing just tells text, numbers
// and switches apart.
enum class Rule {
    // Written as text; a missing attribute reads as the empty text.
    Text,
    // Written as text; only a present, non-empty value is taken.
    NonEmptyText,
    // Decimal; missing or not decimal reads as 0.
    Number,
    // Decimal; only a present, non-empty value is taken.
    KeptNumber,
    // "1" or "0"; only a present, non-empty value is taken, on when not 0.
    Switch,
};

// One plain setting: where it stands, how it is kept, and its member; numbers are
// bounded to the range their users were made for.
struct Setting
{
    const char* element;
    const char* attribute;
    Rule rule;
    // Only the pointer that matches the rule is set; the other two stay null.
    QString VorendaShelf::*text = nullptr;
    int VorendaShelf::*number = nullptr;
    bool VorendaShelf::*flag = nullptr;
    // The helpers leave the minimum at 0, so every bounded number here starts at 0.
    int minimum = 0;
    int maximum = 0;
};

using S = VorendaShelf;

Setting text(const char* element, const char* attribute, Rule rule, QString S::*member)
{
    return {element, attribute, rule, member, nullptr, nullptr};
}

Setting number(const char* element, const char* attribute, Rule rule, int S::*member, int maximum)
{
    // For example, mode takes 0 to 8, the nine docking options.
    return {element, attribute, rule, nullptr, member, nullptr, 0, maximum};
}

Setting flag(const char* element, const char* attribute, bool S::*member)
{
    // A flag is always a Switch.
    return {element, attribute, Rule::Switch, nullptr, nullptr, member};
}

// The docking options of a cabinet: floating, four edges, four maximised edges.
constexpr int lastMode = 8;
// Plain, shadow, raised shadow, bold.
constexpr int lastTextDecoration = 3;
// Names, tags, descriptions, all.
constexpr int lastFilterType = 3;

// In file order; the elements in the order they stand in Settings.
const Setting settings[] = {
    text("Window", "name", Rule::Text, &S::name),
    number("Window", "mode", Rule::Number, &S::mode, lastMode),
    flag("Window", "kiosk", &S::kiosk),
    flag("Appearance", "hidetopbar", &S::hidetopbar),
    flag("Appearance", "hidemenubar", &S::hidemenubar),
    flag("Appearance", "hidebottombar", &S::hidebottombar),
    flag("Appearance", "hidename", &S::hidename),
    flag("Appearance", "hidesearchbox", &S::hidesearchbox),
    flag("Appearance", "hidecabinetinfo", &S::hidecabinetinfo),
    flag("Appearance", "hidethumbsizeslider", &S::hidethumbsizeslider),
    flag("Appearance", "hidecatstatusbutton", &S::hidecatstatusbutton),
    flag("Appearance", "showcatfullpath", &S::showcatfullpath),
    flag("Appearance", "showcatnumberofitems", &S::showcatnumberofitems),
    flag("Appearance", "showcatnumberofmatches", &S::showcatnumberofmatches),
    flag("Appearance", "shownamewithhotkey", &S::shownamewithhotkey),
    number("Appearance", "textdecoration", Rule::Number, &S::textdecoration, lastTextDecoration),
    text("Appearance", "textfont", Rule::NonEmptyText, &S::textfont),
    number("Search", "filtertype", Rule::KeptNumber, &S::filtertype, lastFilterType),
};

// The order in which write emits the children; Personalization has no table entries, only the
// style and thumbnail size.
const char* const elements[] = {"Window", "Appearance", "Personalization", "Search"};

const char styleAttribute[] = "style";
const char thumbSizeAttribute[] = "thumbsize";

// Text and NonEmptyText are written alike; they differ only when read.
void writeSetting(const VorendaShelf& shelf, const Setting& setting, ShelfDataWriter& writer)
{
    const QString name = QLatin1String(setting.attribute);
    switch (setting.rule) {
    case Rule::Text:
    case Rule::NonEmptyText:
        writer.writeTextAttribute(name, shelf.*setting.text);
        break;
    case Rule::Number:
    case Rule::KeptNumber:
        writer.writeNumberAttribute(name, shelf.*setting.number);
        break;
    case Rule::Switch:
        writer.writeSwitchAttribute(name, shelf.*setting.flag);
        break;
    }
}

void readSetting(VorendaShelf& shelf, const Setting& setting, const QXmlStreamAttributes& attributes)
{
    const QString name = QLatin1String(setting.attribute);
    switch (setting.rule) {
    case Rule::Text:
        // A missing attribute gives an empty value, so the member is always overwritten, even with
        // the empty text.
        shelf.*setting.text = decodeDataText(attributes.value(name).toString());
        break;
    case Rule::NonEmptyText: {
        // The current value goes in so that setStringAttribute, asked for a non-empty value, can
        // leave it when the attribute is absent or empty.
        QString value = shelf.*setting.text;
        setStringAttribute(attributes, name, value, true);
        shelf.*setting.text = decodeDataText(value);
        break;
    }
    case Rule::Number:
        // Reset first, so a missing or unreadable number ends as 0 rather than keeping the old
        // value.
        shelf.*setting.number = 0;
        setBoundedIntAttribute(attributes, name, &(shelf.*setting.number), setting.minimum, setting.maximum);
        break;
    case Rule::KeptNumber:
        // No reset: without a usable value the member keeps what it held, as filtertype does.
        setBoundedIntAttribute(attributes, name, &(shelf.*setting.number), setting.minimum, setting.maximum);
        break;
    case Rule::Switch:
        setBoolAttribute(attributes, name, shelf.*setting.flag);
        break;
    }
}

} // namespace

ShelfSettingsElement::ShelfSettingsElement(VorendaShelf& shelf)
    : shelf(shelf)
{
}

void ShelfSettingsElement::write(ShelfDataWriter& writer) const
{
    QXmlStreamWriter& xml = writer.xml();
    xml.writeStartElement(QStringLiteral("Settings"));
    for (const char* element : elements) {
        xml.writeStartElement(QLatin1String(element));
        for (const Setting& setting : settings) {
            // Each table entry is written under the element it names, in table order.
            if (qstrcmp(setting.element, element) == 0)
                writeSetting(shelf, setting, writer);
        }
        const QLatin1String name(element);
        if (name == QLatin1String("Window")) {
            // These come after the table's attributes, as QXmlStreamWriter takes attributes only
            // before an element's content.
            shelf.frame->save(xml);
        } else if (name == QLatin1String("Personalization")) {
            writer.writeTextAttribute(QLatin1String(styleAttribute), storedStyleId());
            writer.writeNumberAttribute(QLatin1String(thumbSizeAttribute), shelf.thumbSizeSlider->value());
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void ShelfSettingsElement::read(QXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        reader.readNext();
        // Each child is consumed whole below, so the first end element reached here is the closing
        // tag of Settings.
        if (reader.isEndElement())
            return;
        if (!reader.isStartElement())
            continue;
        const QString element = reader.name().toString();
        const QXmlStreamAttributes attributes = reader.attributes();
        // Every table entry of this element is applied; an unknown element matches none.
        for (const Setting& setting : settings) {
            if (element == QLatin1String(setting.element))
                readSetting(shelf, setting, attributes);
        }
        if (element == QLatin1String("Window")) {
            // Window is not passed to readUnknownElement; readWindowRest is left to read the rest
            // of it.
            readWindowRest(reader);
            continue;
        }
        if (element == QLatin1String("Personalization"))
            readPersonalization(reader);
        else if (element == QLatin1String("Search"))
            showSearchFilter();
        // The rest of the element, or an unknown one, is skipped whole.
        readUnknownElement(reader);
    }
}

void ShelfSettingsElement::readWindowRest(QXmlStreamReader& reader)
{
    // When the frame cannot restore itself, it is resized on screen.
    if (!shelf.frame->restore(reader))
        shelf.frame->resizeOnScreen(40, 80);
    // Only the check marks follow the frame; their slots would act on it again.
    ShelfActions::showChecked(shelf.stayOnTopAction, shelf.frame->staysOnTop());
    ShelfActions::showChecked(shelf.autoHideAction, shelf.frame->isAutoHide());
    // The docking option actions show the frame's current mode.
    DockOptionActions::showCurrent(shelf);
}

void ShelfSettingsElement::readPersonalization(QXmlStreamReader& reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    int size = 0;
    // The full int range takes any saved number as it stands, so out-of-range ones can be noted
    // below.
    setBoundedIntAttribute(attributes, QLatin1String(thumbSizeAttribute), &size, INT_MIN, INT_MAX);
    // A missing or zero size starts at half the largest thumbnail size.
    if (size == 0)
        size = VorendaGlobal::SHELF_THUMBSIZE / 2;
    // Beyond every size the preferences allow, it is no size a save wrote.
    if (size < 0 || size > VorendaGlobal::SHELF_THUMBSIZE)
        XmlValueResets::note(QLatin1String(thumbSizeAttribute),
                             attributes.value(QLatin1String(thumbSizeAttribute)).toString());
    QSlider* slider = shelf.thumbSizeSlider;
    // Bounded by the slider's own range; a negative size, for example, lands on its minimum.
    slider->setValue(qBound(slider->minimum(), size, slider->maximum()));

    const QString styleId = decodeDataText(attributes.value(QLatin1String(styleAttribute)).toString());
    bool found = false;
    // The first style with the saved id wins; when none matches, the cabinet's current style
    // stays.
    for (auto known = VorendaGlobal::shelfStyles.cbegin(); known != VorendaGlobal::shelfStyles.cend() && !found;
         ++known) {
        if (known.value().id == styleId) {
            shelf.style = known.value();
            found = true;
        }
    }
    // Cleared on each read, so only the latest data file's missing style is kept.
    missingStyleId.clear();
    // A file with no style attribute is not a missing style and records nothing.
    if (!found && attributes.hasAttribute(QLatin1String(styleAttribute))) {
        missingStyleId = styleId;
        missingStyleStandIn = shelf.style.id;
        ShelfLog::write(shelf, QStringLiteral("No style \"%1\"; the cabinet shows \"%2\" until it is back")
                                   .arg(styleId, shelf.style.name));
    }
}

void ShelfSettingsElement::showSearchFilter()
{
    // Listed in filtertype order, 0 to 3, so the index is the mode; a null action is skipped.
    const QList<QAction*> filterActions{shelf.searchNamesOnlyAction, shelf.searchTagsOnlyAction,
                                        shelf.searchDescriptionsOnlyAction, shelf.searchAllAction};
    for (int filter = 0; filter < filterActions.size(); ++filter) {
        if (filterActions.at(filter))
            filterActions.at(filter)->setChecked(shelf.filtertype == filter);
    }
}

QString ShelfSettingsElement::storedStyleId() const
{
    // With "X" missing and "Y" shown in its place, a save writes "X" while the cabinet still shows
    // "Y"; once another style is shown, its own id is written.
    return !missingStyleId.isEmpty() && shelf.style.id == missingStyleStandIn ? missingStyleId : shelf.style.id;
}

void ShelfSettingsElement::styleChosen(const QString& styleId)
{
    if (styleId != missingStyleStandIn)
        missingStyleId.clear();
}
