#pragma once

#include <QImage>

namespace LanguageFlag {

// Small flags for the language list, 16 x 11 pixels on a transparent ground (`scale` times
// that for a sharp screen): the United Kingdom's for English, Spain's for Spanish,
// Germany's for German.
QImage english(int scale = 1);
QImage spanish(int scale = 1);
QImage german(int scale = 1);

} // namespace LanguageFlag
