/*
 * Gives the display names of the editor's built-in colours and patterns in the user's language.
 * colorName looks an untranslated colour name up in a fixed list; patternName maps a built-in
 * pattern's resource path to a name of its own. Both translate with tr(), using strings marked in
 * the "StyleSwatchNames" context. When nothing matches, colorName returns its input and
 * patternName the file's base name. QT_TRANSLATE_NOOP only marks strings for extraction, so the
 * text tr() receives at lookup must be the very text in the list for a translation to be found.
 */
#include "StyleSwatchNames.h"

#include <QFileInfo>

namespace {

// The colours the editor offers: Qt's named colours, capitalised, and the program's two.
const char* const colorNames[] = {
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Aliceblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Antiquewhite"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Aqua"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Aquamarine"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Azure"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Beige"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Bisque"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Black"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Blanchedalmond"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Blue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Blueviolet"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Brown"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Burlywood"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Cadetblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Chartreuse"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Chocolate"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Coral"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Cornflowerblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Cornsilk"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Crimson"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Cyan"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darkblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darkcyan"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darkgoldenrod"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darkgray"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darkgreen"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darkkhaki"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darkmagenta"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darkolivegreen"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darkorange"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darkorchid"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darkred"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darksalmon"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darkseagreen"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darkslateblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darkslategray"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darkturquoise"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Darkviolet"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Deeppink"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Deepskyblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Dimgray"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Dodgerblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Firebrick"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Floralwhite"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Forestgreen"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Fuchsia"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Gainsboro"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Ghostwhite"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Gold"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Goldenrod"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Gray"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Green"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Greenyellow"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Honeydew"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Hotpink"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Indianred"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Indigo"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Ivory"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Khaki"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lavender"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lavenderblush"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lawngreen"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lemonchiffon"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lightblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lightcoral"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lightcyan"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lightgoldenrodyellow"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lightgray"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lightgreen"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lightpink"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lightsalmon"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lightseagreen"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lightskyblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lightslategray"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lightsteelblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lightyellow"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Lime"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Limegreen"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Linen"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Magenta"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Maroon"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Mediumaquamarine"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Mediumblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Mediumorchid"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Mediumpurple"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Mediumseagreen"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Mediumslateblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Mediumspringgreen"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Mediumturquoise"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Mediumvioletred"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Midnightblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Mintcream"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Mistyrose"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Moccasin"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Navajowhite"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Navy"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Oldlace"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Olive"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Olivedrab"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Orange"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Orangered"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Orchid"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Palegoldenrod"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Palegreen"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Paleturquoise"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Palevioletred"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Papayawhip"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Peachpuff"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Peru"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Pink"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Plum"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Powderblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Purple"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Red"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Rosybrown"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Royalblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Saddlebrown"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Salmon"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Sandybrown"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Seagreen"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Seashell"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Sienna"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Silver"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Skyblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Slateblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Slategray"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Snow"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Springgreen"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Steelblue"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Tan"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Teal"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Thistle"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Tomato"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Turquoise"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Violet"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Wheat"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "White"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Whitesmoke"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Yellow"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "Yellowgreen"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "System"),
    QT_TRANSLATE_NOOP("StyleSwatchNames", "ToolTip"),
};

// The patterns built into the program, by their file's base name.
struct Pattern
{
    // The base name of the resource file, compared exactly with QFileInfo::baseName() of the path
    // given.
    const char* file;
    // The English name shown, marked for extraction and translated only when patternName returns
    // it.
    const char* name;
};

// Scanned in order, so if two entries shared a file name the first would win. A new built-in
// pattern needs an entry here, or it is shown by its bare file name.
const Pattern builtInPatterns[] = {
    {"bricks1", QT_TRANSLATE_NOOP("StyleSwatchNames", "Bricks")},
    {"cork1", QT_TRANSLATE_NOOP("StyleSwatchNames", "Cork")},
    {"cork2", QT_TRANSLATE_NOOP("StyleSwatchNames", "Dark cork")},
    {"fabric1", QT_TRANSLATE_NOOP("StyleSwatchNames", "Fabric 1")},
    {"fabric2", QT_TRANSLATE_NOOP("StyleSwatchNames", "Fabric 2")},
    {"fabric3", QT_TRANSLATE_NOOP("StyleSwatchNames", "Fabric 3")},
    {"grain", QT_TRANSLATE_NOOP("StyleSwatchNames", "Grain")},
    {"holes", QT_TRANSLATE_NOOP("StyleSwatchNames", "Holes")},
    {"holessmall", QT_TRANSLATE_NOOP("StyleSwatchNames", "Small holes")},
    {"leather", QT_TRANSLATE_NOOP("StyleSwatchNames", "Leather")},
    {"lightmarble", QT_TRANSLATE_NOOP("StyleSwatchNames", "Light marble")},
    {"tablecloth", QT_TRANSLATE_NOOP("StyleSwatchNames", "Tablecloth")},
    {"wood1", QT_TRANSLATE_NOOP("StyleSwatchNames", "Wood 1")},
    {"wood2", QT_TRANSLATE_NOOP("StyleSwatchNames", "Wood 2")},
    {"wood3", QT_TRANSLATE_NOOP("StyleSwatchNames", "Wood 3")},
    {"wood4", QT_TRANSLATE_NOOP("StyleSwatchNames", "Wood 4")},
};

// The prefix includes its trailing slash, and only paths that start with it are looked up. For
// example, ":/Resources/Patterns/wood1.png" gives the base "wood1" and the name "Wood 1".
const QString builtInPatternFolder = QStringLiteral(":/Resources/Patterns/");

} // namespace

// StyleSwatchFactory calls this only for built-in colours; a user colour keeps its hex name and
// never reaches it.
QString StyleSwatchNames::colorName(const QString& name)
{
    // A linear scan, one string comparison per listed colour until one matches.
    for (const char* known : colorNames) {
        // Compared with letter case: "Aliceblue" matches, while "aliceblue" does not and is
        // returned as given.
        if (name == QLatin1String(known))
            return tr(known);
    }
    // A name that is not in the list comes back untranslated, exactly as passed.
    return name;
}

QString StyleSwatchNames::patternName(const QString& path)
{
    // baseName() stops at the first dot: "wood1.png" gives "wood1", and a user file "sea.v2.png"
    // gives "sea".
    const QString file = QFileInfo(path).baseName();
    // The prefix test keeps letter case, so a user file named "wood1.png" elsewhere is shown as
    // "wood1", not as the built-in "Wood 1".
    if (path.startsWith(builtInPatternFolder)) {
        // Built-in paths are matched by base name alone, so any extension on the same file name
        // yields the same display name.
        for (const Pattern& pattern : builtInPatterns) {
            // tr() returns the English text when no translation is loaded.
            if (file == QLatin1String(pattern.file))
                return tr(pattern.name);
        }
    }
    // Every other path gives its base name, and an empty path gives an empty string; the factory
    // shows "None" for the empty path itself.
    return file;
}
