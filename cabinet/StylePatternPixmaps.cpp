#include "StylePatternPixmaps.h"

#include "OutsidePictures.h"
#include "SharpPixmap.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>

namespace {

struct DecodedPattern
{
    QString version;
    QPixmap pixmap;
};

// A few patterns are in use at a time; more than this means old ones are gone.
constexpr int mostPatterns = 32;

QHash<QString, DecodedPattern>& decodedPatterns()
{
    static QHash<QString, DecodedPattern> decoded;
    static const bool cleared = [] {
        // Pictures outlive no application object.
        qAddPostRoutine([] { decodedPatterns().clear(); });
        return true;
    }();
    Q_UNUSED(cleared)
    return decoded;
}

bool isBuiltIn(const QString& path)
{
    return path.startsWith(QLatin1Char(':'));
}

QString versionOf(const QString& path)
{
    if (isBuiltIn(path))
        return QStringLiteral("built in");
    const QFileInfo info(path);
    return QStringLiteral("%1 %2").arg(info.lastModified().toMSecsSinceEpoch()).arg(info.size());
}

} // namespace

QPixmap StylePatternPixmaps::pixmap(const QString& path)
{
    if (path.isEmpty())
        return QPixmap();
    QHash<QString, DecodedPattern>& decoded = decodedPatterns();
    const QString version = versionOf(path);
    const auto found = decoded.constFind(path);
    if (found != decoded.constEnd() && found->version == version)
        return found->pixmap;

    // A built-in pattern has a tile of twice the pixels for a sharp screen, of the same size
    // there: the styles name the plain one.
    const QPixmap pixmap = isBuiltIn(path) ? sharpPixmap(path)
                                           : QPixmap::fromImage(OutsidePictures::instance().picture(path, tileSide));
    // Kept only once there: a user's pattern is asked for again when the helper made it.
    if (pixmap.isNull() && !isBuiltIn(path))
        return pixmap;
    if (decoded.size() >= mostPatterns)
        decoded.clear();
    decoded.insert(path, DecodedPattern{version, pixmap});
    return pixmap;
}
