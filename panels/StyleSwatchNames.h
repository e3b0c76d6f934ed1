#pragma once

#include <QCoreApplication>
#include <QString>

// The names the style editor shows for its built-in colours and patterns, in the
// user's language. Styles and settings keep the stored values (a colour's Qt name,
// a pattern's path); only what the swatch says is translated.
class StyleSwatchNames
{
    Q_DECLARE_TR_FUNCTIONS(StyleSwatchNames)

public:
    // The built-in colour stored as `name` ("Aliceblue", "System"); an unknown name as it is.
    static QString colorName(const QString& name);
    // A built-in pattern in words ("Light marble" for lightmarble.png); the user's own
    // pattern by its file's base name.
    static QString patternName(const QString& path);
};
