#pragma once

#include <QString>

// True when a job file carries `text` exactly. XML 1.0 holds no control character but
// tab, line feed and carriage return, no U+FFFE or U+FFFF and no unpaired surrogate:
// the XML writer fails on some of them and drops the others.
bool fitsJobFile(const QString& text);
