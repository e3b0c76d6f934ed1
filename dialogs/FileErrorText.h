#pragma once

#include <QCoreApplication>
#include <QString>

// Why a file could not be saved, in the user's language. The system words its reasons
// for them in two ways that follow neither the program's language nor each other: Qt
// says some error numbers in English of its own ("No space left on device") and leaves
// the rest to the C library, which speaks the system's language. Both are recognised
// here and said again in our own words.
class FileErrorText
{
    Q_DECLARE_TR_FUNCTIONS(FileErrorText)

public:
    // Our text for the error number `code`; the C library's for a number we have none for.
    static QString forCode(int code);
    // `reason` in the user's language when it is the system's text for an error number
    // or one of the reasons of the save functions; otherwise `reason` as it is.
    static QString translated(const QString& reason);
    // The error number a save meets that `reason` is the system's text of, as Qt or the
    // C library worded it (in the system's language or the C locale's); 0 when it is
    // none of them. Asked where the system gave the text: the words depend on the
    // language it had then.
    static int codeOf(const QString& reason);
};
