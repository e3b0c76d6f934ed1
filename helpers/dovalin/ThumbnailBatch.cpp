#include "ThumbnailBatch.h"

#include "BoundedImageReader.h"
#include "IsolatedJob.h"
#include "JobQueue.h"
#include "ThumbnailMaker.h"
#include "VipsPicture.h"

#include <QBuffer>
#include <QDataStream>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPair>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <cstdio>

namespace {

// The largest files take longest: started first, none of them is left to hold up the
// end of the batch while the other children have nothing to do. Items that name one
// thumbnail keep their order, at the place of the first of them.
QList<DovalinnailCreator::Data*> largestFirst(const QList<DovalinnailCreator::Data*>& items)
{
    QHash<QString, qint64> sizeByName;
    QVector<QPair<qint64, DovalinnailCreator::Data*>> bySize;
    bySize.reserve(items.size());
    for (DovalinnailCreator::Data* item : items) {
        auto first = sizeByName.find(item->thumbName);
        if (first == sizeByName.end())
            first = sizeByName.insert(item->thumbName, QFileInfo(item->filePath).size());
        bySize.append({first.value(), item});
    }
    std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<DovalinnailCreator::Data*> sorted;
    sorted.reserve(bySize.size());
    for (const auto& sized : qAsConst(bySize))
        sorted.append(sized.second);
    return sorted;
}

// Each child would load the image plug-ins of its picture, and the libraries they link,
// anew: those of the batch's suffixes are loaded here once, before the children are
// made, so that each comes with them. Loading one decodes nothing. Not those of HEIF,
// AVIF and JPEG XL, whose pictures libvips or the JPEG XL library reads, found by their
// first bytes: their plug-ins and codec libraries would only lengthen the batch's start.
void loadReadersFor(const QList<DovalinnailCreator::Data*>& items)
{
    QSet<QString> suffixes;
    for (const DovalinnailCreator::Data* item : items)
        suffixes.insert(QFileInfo(item->filePath).suffix().toLower());
    for (const QString& suffix : qAsConst(suffixes)) {
        if (!BoundedImageReader::supportsSuffix(suffix) || VipsPicture::readsAlways(suffix.toLatin1())
            || suffix == QLatin1String("jxl"))
            continue;
        QBuffer nothing;
        nothing.open(QIODevice::ReadOnly);
        QImageReader(&nothing, suffix.toLatin1()).canRead();
    }
}

// What a child hands back of its record.
QByteArray results(ThumbnailResult result, const DovalinnailCreator::Data& item, const QString& error)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << (result == ThumbnailResult::Made) << item.isPhoto << item.imageSize << error;
    return bytes;
}

ThumbnailBatch::Done readResults(const QByteArray& bytes, DovalinnailCreator::Data* item)
{
    ThumbnailBatch::Done done;
    done.item = item;
    QDataStream in(bytes);
    in >> done.made >> item->isPhoto >> item->imageSize >> done.error;
    return done;
}

} // namespace

ThumbnailBatch::ThumbnailBatch(QList<DovalinnailCreator::Data*> items, const QString& outputFolder,
                               const EighthScaleDecoding& decoding, int deadlineMs)
    : outputFolder(outputFolder)
    , decoding(decoding)
    , deadlineMs(deadlineMs)
    , items(largestFirst(items))
    , atOnce(IsolatedJob::jobsAtOnce(items.size()))
{
}

ThumbnailBatch::~ThumbnailBatch()
{
    queue.reset();
    qDeleteAll(items);
}

QByteArray ThumbnailBatch::makeInChild(int index) const
{
    DovalinnailCreator::Data item = *items.at(index);
    QString error;
    const ThumbnailResult result = makeThumbnail(
        &item, outputFolder, items.size() == 1 ? ThumbnailPlace::ChildAlone : ThumbnailPlace::ChildBeside, decoding,
        &error);
    return results(result, item, error);
}

ThumbnailBatch::Done ThumbnailBatch::next()
{
    if (handed == items.size())
        return Done();
    // A JPEG alone is decoded by the eighth-scale decoder, already in a child: it
    // needs no second one.
    if (items.size() == 1 && !queue) {
        Done done;
        done.item = items.first();
        const ThumbnailResult result =
            makeThumbnail(done.item, outputFolder, ThumbnailPlace::OwnDecoderOnly, decoding, &done.error);
        if (result != ThumbnailResult::LeftToChild) {
            done.made = result == ThumbnailResult::Made;
            items.first() = nullptr;
            ++handed;
            return done;
        }
    }
    if (!queue) {
        if (items.size() > 1)
            loadReadersFor(items);
        QStringList names;
        for (const DovalinnailCreator::Data* item : qAsConst(items))
            names << item->thumbName;
        queue = std::make_unique<JobQueue>(
            items.size(), [this](int index) { return makeInChild(index); }, atOnce, deadlineMs,
            IsolatedJob::followsOfSameName(names), JobQueue::Order::OfEnding);
    }
    int index = -1;
    IsolatedJob::Outcome outcome;
    if (!queue->next(&index, &outcome))
        return Done();
    // What the child said goes out with its picture's line, together.
    std::fwrite(outcome.errors.constData(), 1, size_t(outcome.errors.size()), stderr);
    std::fflush(stderr);
    DovalinnailCreator::Data* item = items.at(index);
    items[index] = nullptr;
    ++handed;
    if (!outcome.failure.isEmpty()) {
        Done done;
        done.item = item;
        done.error = outcome.failure;
        return done;
    }
    return readResults(outcome.result, item);
}
