#pragma once

#include "DetachedStart.h"

#include <QCoreApplication>
#include <QString>

// Why a program did not start, in the user's language: what the system said, in words
// that name the program and what the user can look at.
class StartFailureText
{
    Q_DECLARE_TR_FUNCTIONS(StartFailureText)

public:
    // The reason for `start`, which did not start; empty for one that did.
    static QString reason(const DetachedStart::Result& start);
};
