/*
 * Setters that copy one XML attribute into a caller's variable, leaving it untouched when the
 * attribute is missing, plus a per-thread stack of XmlValueResets that collects values a setter
 * bounded or refused. Each XmlValueResets links to the one that was innermost when it was made and
 * restores it when destroyed, so instances must end in reverse order of creation. note() writes
 * only to the innermost one and does nothing when none is alive.
 */
#include "XmlAttributes.h"

void readUnknownElement(QXmlStreamReader& reader)
{
    // Only a start element is skipped; on any other token the reader is left where it is.
    if (reader.isStartElement())
        reader.skipCurrentElement();
}

void setStringAttribute(const QXmlStreamAttributes& attributes, const QString& name, QString& target,
                        bool keepOnEmpty)
{
    if (!attributes.hasAttribute(name))
        return;
    const QString value = attributes.value(name).toString();
    // keepOnEmpty decides whether attr="" clears the target or leaves it.
    if (value.isEmpty() && keepOnEmpty)
        return;
    target = value;
}

void setKeySequenceAttribute(const QXmlStreamAttributes& attributes, const QString& name,
                             QKeySequence& target, bool keepOnEmpty)
{
    if (!attributes.hasAttribute(name))
        return;
    const QString value = attributes.value(name).toString();
    if (value.isEmpty() && keepOnEmpty)
        return;
    const QKeySequence read = QKeySequence::fromString(value, QKeySequence::PortableText);
    // A name no key has (a code outside Unicode) would be read as a key without a name.
    if (!value.isEmpty() && read.toString(QKeySequence::PortableText).isEmpty()) {
        XmlValueResets::note(name, value);
        return;
    }
    target = read;
}

void setIntAttribute(const QXmlStreamAttributes& attributes, const QString& name, int* target)
{
    if (!target || !attributes.hasAttribute(name))
        return;
    const QStringRef value = attributes.value(name);
    if (value.isEmpty())
        return;
    *target = value.toInt(); // not a decimal number: 0
}

void setBoundedIntAttribute(const QXmlStreamAttributes& attributes, const QString& name, int* target, int minimum,
                            int maximum)
{
    if (!target)
        return;
    setIntAttribute(attributes, name, target);
    // A missing attribute keeps the old value, which is still bounded but not noted. With 0..10
    // and "25": 25 is read, 10 stored, name="25" noted; "abc" reads as 0, in range, so nothing is
    // noted.
    const int bounded = qBound(minimum, *target, maximum);
    if (bounded != *target && attributes.hasAttribute(name))
        XmlValueResets::note(name, attributes.value(name).toString());
    *target = bounded;
}

void setBoolAttribute(const QXmlStreamAttributes& attributes, const QString& name, bool& target)
{
    if (!attributes.hasAttribute(name))
        return;
    const QStringRef value = attributes.value(name);
    if (value.isEmpty())
        return;
    // Any nonzero integer counts as true: "2" gives true, while "0" or "abc" give false.
    target = value.toInt() != 0;
}

namespace {

thread_local XmlValueResets* innermostResets = nullptr;

} // namespace

XmlValueResets::XmlValueResets()
    : outer(innermostResets)
{
    innermostResets = this;
}

XmlValueResets::~XmlValueResets()
{
    innermostResets = outer;
}

void XmlValueResets::note(const QString& name, const QString& value)
{
    // The value is cut to its first 64 characters in the note.
    if (innermostResets)
        innermostResets->values << QStringLiteral("%1=\"%2\"").arg(name, value.left(64));
}
