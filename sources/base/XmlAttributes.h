#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

// Shared rules of every data-file reader: a missing attribute leaves the target
// as it was, numbers and switches are decimal text, unknown elements are skipped whole.

// Consumes the element the reader stands on, with everything inside it, without
// recursion, so hostile nesting depth cannot exhaust the stack.
void readUnknownElement(QXmlStreamReader& reader);

void setStringAttribute(const QXmlStreamAttributes& attributes, const QString& name, QString& target,
                        bool keepOnEmpty);
void setKeySequenceAttribute(const QXmlStreamAttributes& attributes, const QString& name,
                             QKeySequence& target, bool keepOnEmpty);
void setIntAttribute(const QXmlStreamAttributes& attributes, const QString& name, int* target);
// setIntAttribute, then bounded to minimum..maximum: a number from a file never
// reaches the program's arithmetic outside the range it was made for.
void setBoundedIntAttribute(const QXmlStreamAttributes& attributes, const QString& name, int* target, int minimum,
                            int maximum);
void setBoolAttribute(const QXmlStreamAttributes& attributes, const QString& name, bool& target);

// While it lives, notes on its thread each value the setters above did not take as the
// file says: a number outside its range (brought into it) and a key sequence that names
// no key (the key kept as it was), so that the read can tell of them and keep the file.
class XmlValueResets
{
public:
    XmlValueResets();
    ~XmlValueResets();
    XmlValueResets(const XmlValueResets&) = delete;
    XmlValueResets& operator=(const XmlValueResets&) = delete;

    // Each as name="value", as the file says it.
    QStringList noted() const { return values; }
    // Notes a value in the innermost one living on this thread.
    static void note(const QString& name, const QString& value);

private:
    QStringList values;
    XmlValueResets* outer;
};
