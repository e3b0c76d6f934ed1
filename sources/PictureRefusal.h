#pragma once

#include <QCoreApplication>
#include <QSize>
#include <QString>

// Why a file's picture cannot be shown: the reason the image helper reports (a code
// and the numbers that go with it), or one this program finds before asking it. The
// user reads it in their own language (text()); the log keeps the helper's own words
// (detail()).
class PictureRefusal
{
    Q_DECLARE_TR_FUNCTIONS(PictureRefusal)

public:
    enum class Reason {
        None,
        Missing,      // there is no such file
        NotAFile,     // a FIFO, a device, a folder
        NotAPicture,  // no format the helper reads, or no picture in the file
        TooLarge,     // decoding it would cost too much
        TooSlow,      // not done by the helper's deadline
        NotSaved,     // its picture could not be written into the cache
        Unreadable    // a damaged file, a decoder that failed, a helper that gave no answer
    };

    PictureRefusal() = default;
    PictureRefusal(Reason reason, const QString& detail, const QSize& size = QSize());

    // What the helper wrote after the file's path: "[code numbers...] its words". Words
    // without a code, or a code not known here, are an unreadable file.
    static PictureRefusal fromHelper(const QString& reported);
    // The file at `path` is no regular file; None when it is one.
    static PictureRefusal ofFileState(const QString& path);

    bool isNull() const { return reason == Reason::None; }
    Reason why() const { return reason; }
    // The picture's size, when a refusal for its size states it.
    QSize pictureSize() const { return size; }
    // For the log: the helper's own words, else the user's.
    QString detail() const { return words.isEmpty() ? text() : words; }
    // For the user, in their language: "it is too large (4000 × 3300 pixels)".
    QString text() const;

private:
    Reason reason = Reason::None;
    QString words;
    QSize size;
};
