/*
 * Runs the eighth-scale JPEG decoder inside an IsolatedJob child. The child sends back the picture
 * as a PictureFrame, and the parent decodes it at the target size. An empty or damaged result
 * leaves the picture to the image reader.
 */
#include "EighthScaleDecoding.h"

#include "EighthScaleJpegDecoder.h"
#include "IsolatedJob.h"
#include "PictureFrame.h"

#include <climits>
#include <malloc.h>

const char* const EighthScaleDecoding::OFF_VARIABLE = "DOVALIN_NO_OWN_JPEG_DECODER";

EighthScaleDecoding EighthScaleDecoding::fromEnvironment(Decoder decoder, int deadlineMs)
{
    EighthScaleDecoding decoding;
    decoding.enabled = qEnvironmentVariableIsEmpty(OFF_VARIABLE);
    decoding.decoder = std::move(decoder);
    if (!decoding.decoder)
        decoding.decoder = [](const QByteArray& file, const QSize& target, int threads) {
            return EighthScaleJpegDecoder::decode(file, target, threads);
        };
    decoding.deadlineMs = deadlineMs;
    return decoding;
}

QImage EighthScaleDecoding::decode(const QByteArray& file, const QSize& target, int threads, QString* failure) const
{
    // Cleared first, so a null picture with no reason means the decoder did not take it, rather
    // than that the child failed.
    failure->clear();
    if (!enabled)
        return QImage();
    const QByteArray frame = IsolatedJob::run(
        [&] {
            // The decoding threads are new in this process: each would set up a malloc
            // arena of its own, fresh memory and mappings, for the few blocks it takes.
            ::mallopt(M_ARENA_MAX, 1);
            const QImage picture = decoder(file, target, threads);
            return picture.isNull() ? QByteArray() : PictureFrame::encode(picture);
        },
        deadlineMs, failure, int(qMin<qint64>(PictureFrame::mostBytes(target), INT_MAX)));
    if (frame.isEmpty())
        return QImage();
    const QImage picture = PictureFrame::decode(frame, target);
    if (picture.isNull())
        *failure = QStringLiteral("its picture came back damaged");
    return picture;
}
