#include "AddressSanitizerBuild.h"
#include "CachedThumbnailCheck.h"
#include "HostileImages.h"
#include "IsolatedJob.h"
#include "PictureFormats.h"
#include "SmallFilesystem.h"
#include "TestEnvironment.h"
#include "TestPictures.h"
#include "UnsyncableDisk.h"
#include "UsableCores.h"

#include <QImageReader>
#include <QLibraryInfo>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <jxl/encode.h>
#include <libheif/heif.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <sched.h>
#include <sys/stat.h>

namespace {

// `image` as a JPEG XL picture with an (opaque) alpha channel, by the encoder's defaults,
// its pixels stored as they are with `orientation` (1 to 8) in its header; empty when the
// encoder fails.
QByteArray jxlWithOrientation(const QImage& image, int orientation)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888);
    JxlEncoder* encoder = JxlEncoderCreate(nullptr);
    JxlBasicInfo info;
    JxlEncoderInitBasicInfo(&info);
    info.xsize = uint32_t(pixels.width());
    info.ysize = uint32_t(pixels.height());
    info.bits_per_sample = 8;
    info.alpha_bits = 8;
    info.num_extra_channels = 1;
    info.orientation = JxlOrientation(orientation);
    JxlColorEncoding colours;
    JxlColorEncodingSetToSRGB(&colours, JXL_FALSE);
    const JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    QByteArray file;
    if (JxlEncoderSetBasicInfo(encoder, &info) == JXL_ENC_SUCCESS
        && JxlEncoderSetColorEncoding(encoder, &colours) == JXL_ENC_SUCCESS
        && JxlEncoderAddImageFrame(JxlEncoderFrameSettingsCreate(encoder, nullptr), &format, pixels.constBits(),
                                   size_t(pixels.sizeInBytes()))
            == JXL_ENC_SUCCESS) {
        JxlEncoderCloseInput(encoder);
        file.resize(64 * 1024);
        size_t written = 0;
        for (;;) {
            uint8_t* next = reinterpret_cast<uint8_t*>(file.data()) + written;
            size_t left = size_t(file.size()) - written;
            const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder, &next, &left);
            written = size_t(file.size()) - left;
            if (status == JXL_ENC_NEED_MORE_OUTPUT) {
                file.resize(file.size() * 2);
                continue;
            }
            file.resize(status == JXL_ENC_SUCCESS ? int(written) : 0);
            break;
        }
    }
    JxlEncoderDestroy(encoder);
    return file;
}

// `image` as the HEIF library's picture of 8-bit samples, with alpha where it has one.
heif_image* heifPicture(const QImage& image)
{
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    heif_image* picture = nullptr;
    if (heif_image_create(pixels.width(), pixels.height(), heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &picture)
            .code
        != heif_error_Ok)
        return nullptr;
    int stride = 0;
    uint8_t* plane = nullptr;
    if (heif_image_add_plane(picture, heif_channel_interleaved, pixels.width(), pixels.height(), 8).code
            == heif_error_Ok
        && (plane = heif_image_get_plane(picture, heif_channel_interleaved, &stride))) {
        const size_t rowBytes = size_t(pixels.width()) * (alpha ? 4 : 3);
        for (int y = 0; y < pixels.height(); ++y)
            std::memcpy(plane + size_t(y) * size_t(stride), pixels.constScanLine(y), rowBytes);
        return picture;
    }
    heif_image_release(picture);
    return nullptr;
}

// Writes `photo` as a HEIC picture to `path` with `embedded`, scaled into a square of
// `side`, as the small picture a phone stores beside it; false when the encoder fails.
bool writeHeicWithThumbnail(const QString& path, const QImage& photo, const QImage& embedded, int side)
{
    // Started here: the HEIF image plug-in ends the library's encoders when done with a file.
    if (heif_init(nullptr).code != heif_error_Ok)
        return false;
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* whole = heifPicture(photo);
    heif_image* small = heifPicture(embedded);
    heif_image_handle* handle = nullptr;
    heif_image_handle* thumbnail = nullptr;
    const bool written = whole && small
        && heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok
        && heif_encoder_set_lossy_quality(encoder, 90).code == heif_error_Ok
        && heif_context_encode_image(context, whole, encoder, nullptr, &handle).code == heif_error_Ok
        && heif_context_encode_thumbnail(context, small, handle, encoder, nullptr, side, &thumbnail).code
            == heif_error_Ok
        && thumbnail
        && heif_context_write_to_file(context, QFile::encodeName(path).constData()).code == heif_error_Ok;
    for (heif_image_handle* made : {handle, thumbnail})
        if (made)
            heif_image_handle_release(made);
    for (heif_image* picture : {whole, small})
        if (picture)
            heif_image_release(picture);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    heif_deinit();
    return written;
}

} // namespace

// The image helper run as the client runs it: a job file, one argument, lines on
// standard output, thumbnails in the output folder.
class TestDovalin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void scalesAndFrames_data();
    void scalesAndFrames();
    void textInAPictureIsDrawn();
    void badItemsAreSkipped();
    void oversizedPictureIsRefused();
    void skippedFileLineCarriesItsReasonCode_data();
    void skippedFileLineCarriesItsReasonCode();
    void costlyJpegIsRefused_data();
    void costlyJpegIsRefused();
    void neverAlignedJpegKeepsToTheBound();
    void emptyKeyPrintsPath();
    void unsafeNamesAreRefused_data();
    void unsafeNamesAreRefused();
    void linkAtTheThumbnailIsReplacedItself();
    void replacesThumbnailWhole();
    void thumbnailIsNotWaitedForOnTheDisk();
    void failedSaveIsSaid_data();
    void failedSaveIsSaid();
    void exitCodes_data();
    void exitCodes();
    void manyPicturesAtOnce();
    void decoderFaultCostsOnlyItsFastPath_data();
    void decoderFaultCostsOnlyItsFastPath();
    void turnedPhotosStandUpright_data();
    void turnedPhotosStandUpright();
    void everyPhotoFormatGetsAThumbnail_data();
    void everyPhotoFormatGetsAThumbnail();
    void headerBombsCostOnlyTheirLine_data();
    void headerBombsCostOnlyTheirLine();
    void thumbnailsCarryNoText();
    void pluginFaultCostsOnlyItsFile_data();
    void pluginFaultCostsOnlyItsFile();
    void noPictureStartsAProgram();
    void largePicturesGetTheirThumbnails_data();
    void largePicturesGetTheirThumbnails();
    void phoneThumbnailServesWhereItFits_data();
    void phoneThumbnailServesWhereItFits();
    void pluginBesideTheProgramIsNotLoaded();

private:
    struct Item
    {
        QString filePath;
        QString thumbName;
        QString key;
        int box = 256;
        int border = 8;
    };
    struct Run
    {
        int exitCode = -2;
        QStringList lines;
        QByteArray output;
        QString errors;
        // What a failed run said, so a rare failure on a busy machine can be read.
        QByteArray told() const
        {
            return QStringLiteral("exit code %1, errors: %2").arg(exitCode).arg(errors).toUtf8();
        }
    };

    static QStringList sorted(QStringList lines)
    {
        lines.sort();
        return lines;
    }
    QString path(const QString& name) const { return work->filePath(name); }
    QString outputFolder() const { return work->filePath(QStringLiteral("Cache")); }
    QByteArray job(const QList<Item>& items, const QString& docType = QStringLiteral("Dovalin-Data")) const;
    // `unset` names variables of the test environment the helper does not get, `set`
    // those it gets besides; `program` is the helper or a variant of it.
    Run run(const QStringList& arguments, const QStringList& unset = {}, const QStringList& set = {},
            const QString& program = QStringLiteral(VORENDA_BIN_DIR "/dovalin")) const;
    Run runJob(const QByteArray& job, const QStringList& unset = {}, const QStringList& set = {},
               const QString& program = QStringLiteral(VORENDA_BIN_DIR "/dovalin")) const;
    // A picture of `size` as phones, cameras, scanners and panorama tools save them, in
    // the format its name says: red rising from left to right on blue-green. Written
    // once per run of the tests (in a folder kept for them), by the commands of libvips,
    // libheif and libjxl; empty when they cannot write it.
    static QString largePicture(const QString& name, const QSize& size);
    // The job run under the peak memory tool: `peak` is what the helper held at most.
    Run runJobMeasured(const QByteArray& job, qint64* peak,
                       const QString& program = QStringLiteral(VORENDA_BIN_DIR "/dovalin")) const;

    QScopedPointer<QTemporaryDir> work;
};

void TestDovalin::init()
{
    work.reset(new QTemporaryDir);
    QVERIFY(work->isValid());
}

QByteArray TestDovalin::job(const QList<Item>& items, const QString& docType) const
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    if (!docType.isEmpty())
        writer.writeDTD(QStringLiteral("<!DOCTYPE %1>").arg(docType));
    writer.writeStartElement(QStringLiteral("Root"));
    writer.writeStartElement(QStringLiteral("List"));
    writer.writeAttribute(QStringLiteral("outputPath"), outputFolder());
    for (const Item& item : items) {
        writer.writeEmptyElement(QStringLiteral("Item"));
        writer.writeAttribute(QStringLiteral("filePath"), item.filePath);
        writer.writeAttribute(QStringLiteral("thumbName"), item.thumbName);
        writer.writeAttribute(QStringLiteral("thumbFormat"), QStringLiteral("PNG"));
        writer.writeAttribute(QStringLiteral("key"), item.key);
        writer.writeAttribute(QStringLiteral("thumbWidth"), QString::number(item.box));
        writer.writeAttribute(QStringLiteral("thumbHeight"), QString::number(item.box));
        writer.writeAttribute(QStringLiteral("photoBorder"), QString::number(item.border));
    }
    writer.writeEndDocument();
    return xml;
}

TestDovalin::Run TestDovalin::run(const QStringList& arguments, const QStringList& unset, const QStringList& set,
                                  const QString& program) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QString& name : unset)
        environment.remove(name);
    for (const QString& variable : set)
        environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.output = process.readAllStandardOutput();
    const QList<QByteArray> lines = result.output.split('\n');
    for (const QByteArray& line : lines)
        if (!line.isEmpty())
            result.lines << QString::fromUtf8(line);
    result.errors = QString::fromUtf8(process.readAllStandardError());
    return result;
}

TestDovalin::Run TestDovalin::runJob(const QByteArray& job, const QStringList& unset, const QStringList& set,
                                     const QString& program) const
{
    QFile file(path(QStringLiteral("dovalin-job.dat")));
    if (!file.open(QIODevice::WriteOnly) || file.write(job) != job.size())
        return Run();
    file.close();
    return run({file.fileName()}, unset, set, program);
}

TestDovalin::Run TestDovalin::runJobMeasured(const QByteArray& job, qint64* peak, const QString& program) const
{
    const QString jobPath = path(QStringLiteral("dovalin-job.dat"));
    if (!HostileImages::write(jobPath, job))
        return Run();
    Run result = run({program, jobPath}, {}, {},
                     QStringLiteral(VORENDA_BUILD_DIR "/tests/peakrss"));
    const QString mark = QStringLiteral("peak resident KB: ");
    const int at = result.errors.lastIndexOf(mark);
    *peak = at < 0 ? -1 : result.errors.mid(at + mark.size()).trimmed().toLongLong() * 1024;
    if (at >= 0)
        result.errors.truncate(at);
    return result;
}

void TestDovalin::scalesAndFrames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("border");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QSize>("thumbnail");
    QTest::addColumn<bool>("framed");

    // 128 x 96 framed to 144 x 112, then scaled back into the box.
    QTest::newRow("4:3 photo framed") << "photo.jpg" << QSize(1600, 1200) << 128 << 8 << "(k)(1)(1600)(1200)"
                                      << QSize(128, 99) << true;
    QTest::newRow("screen shot") << "screen.png" << QSize(1366, 768) << 256 << 8 << "(k)(0)(1366)(768)"
                                 << QSize(256, 143) << false;
    QTest::newRow("portrait photo") << "portrait.jpg" << QSize(1200, 1600) << 256 << 8 << "(k)(1)(1200)(1600)"
                                    << QSize(195, 256) << true;
    QTest::newRow("16:10 photo, no border") << "wide.png" << QSize(800, 500) << 256 << 0 << "(k)(1)(800)(500)"
                                            << QSize(256, 160) << false;
    QTest::newRow("gif photo") << "anim.gif" << QSize(640, 480) << 256 << 8 << "(k)(1)(640)(480)"
                               << QSize(256, 195) << true;
    // Not scaled down; the frame grows to the box.
    QTest::newRow("small photo grows") << "small.png" << QSize(200, 150) << 256 << 8 << "(k)(1)(200)(150)"
                                       << QSize(256, 196) << true;
    QTest::newRow("small picture stays") << "icon.png" << QSize(100, 60) << 256 << 8 << "(k)(0)(100)(60)"
                                         << QSize(100, 60) << false;
    QTest::newRow("upper-case suffix") << "SHOUT.JPG" << QSize(1000, 500) << 256 << 8 << "(k)(0)(1000)(500)"
                                       << QSize(256, 128) << false;
    QTest::newRow("svg") << "drawing.svg" << QSize(400, 300) << 256 << 8 << "(k)(1)(400)(300)"
                         << QSize(256, 195) << true;
    // Scaled to fit, a side would be less than a pixel: it keeps one.
    QTest::newRow("banner") << "banner.png" << QSize(5000, 10) << 256 << 8 << "(k)(0)(5000)(10)" << QSize(256, 1)
                            << false;
    QTest::newRow("thread, JPEG") << "thread.jpg" << QSize(8, 4000) << 256 << 8 << "(k)(0)(8)(4000)" << QSize(1, 256)
                                  << false;
    // Numbers of the job file are bounded before use: a frame of 256 at most, a box
    // of 2048 at most.
    QTest::newRow("frame of the largest int") << "framed.jpg" << QSize(1600, 1200) << 128 << INT_MAX
                                              << "(k)(1)(1600)(1200)" << QSize(128, 121) << true;
    QTest::newRow("frame of 11000") << "framed.png" << QSize(1600, 1200) << 128 << 11000 << "(k)(1)(1600)(1200)"
                                    << QSize(128, 121) << true;
    QTest::newRow("box of the largest int") << "wide.jpg" << QSize(3000, 1000) << INT_MAX << 8
                                            << "(k)(0)(3000)(1000)" << QSize(2048, 682) << false;
}

void TestDovalin::scalesAndFrames()
{
    QFETCH(QString, name);
    QFETCH(QSize, source);
    QFETCH(int, box);
    QFETCH(int, border);
    QFETCH(QString, line);
    QFETCH(QSize, thumbnail);
    QFETCH(bool, framed);

    if (name.endsWith(QStringLiteral(".svg"))) {
        QFile svg(path(name));
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2'>"
                                 "<rect width='%1' height='%2' fill='#203060'/></svg>")
                      .arg(source.width())
                      .arg(source.height())
                      .toUtf8());
    } else {
        QVERIFY(TestPictures::write(path(name), source.width(), source.height()));
    }

    const Run result = runJob(job({{path(name), QStringLiteral("k."), QStringLiteral("k"), box, border}}));
    QVERIFY2(result.exitCode == 0, result.told().constData());
    QCOMPARE(result.lines, QStringList{line});

    QImageReader reader(outputFolder() + QStringLiteral("/k."));
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    QCOMPARE(image.size(), thumbnail);
    const QColor corner = image.pixelColor(0, 0);
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    QCOMPARE(corner == QColor(Qt::white), framed);
    QVERIFY(centre != QColor(Qt::white));
}

void TestDovalin::textInAPictureIsDrawn()
{
    // The helper picks its own platform; the system's fonts must still be there for a
    // drawing with text (not only the fonts the test environment points Qt at). Without
    // them every letter comes out as a black box.
    QFile svg(path(QStringLiteral("note.svg")));
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='300' height='100'>"
              "<rect width='300' height='100' fill='white'/>"
              "<text x='10' y='75' font-family='DejaVu Sans' font-size='64' fill='black'>Note</text></svg>");
    svg.close();

    const Run result = runJob(job({{path(QStringLiteral("note.svg")), QStringLiteral("n."), QStringLiteral("n")}}),
                              {QStringLiteral("QT_QPA_FONTDIR")});
    QCOMPARE(result.lines, QStringList{QStringLiteral("(n)(0)(300)(100)")});
    const QImage image(outputFolder() + QStringLiteral("/n."));
    QCOMPARE(image.size(), QSize(256, 85));
    QImageReader reader(svg.fileName());
    reader.setScaledSize(image.size());
    const QImage drawnHere = reader.read();
    QCOMPARE(drawnHere.size(), image.size());
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            differing += qAbs(qGray(image.pixel(x, y)) - qGray(drawnHere.pixel(x, y))) > 64 ? 1 : 0;
    QVERIFY2(differing < image.width() * image.height() / 50, qPrintable(QString::number(differing)));
}

void TestDovalin::badItemsAreSkipped()
{
    QFile text(path(QStringLiteral("x.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all\n");
    text.close();
    // Opening a FIFO for reading would wait for a writer forever.
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("x.jpg"))).constData(), 0600), 0);
    QVERIFY(QDir().mkdir(path(QStringLiteral("folder.png"))));
    QVERIFY(TestPictures::write(path(QStringLiteral("good.jpg")), 320, 200));
    QFile notes(path(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();

    const Run result =
        runJob(job({{path(QStringLiteral("x.png")), QStringLiteral("a."), QStringLiteral("a")},
                    {path(QStringLiteral("x.jpg")), QStringLiteral("b."), QStringLiteral("b")},
                    {path(QStringLiteral("folder.png")), QStringLiteral("c."), QStringLiteral("c")},
                    {path(QStringLiteral("missing.png")), QStringLiteral("d."), QStringLiteral("d")},
                    {path(QStringLiteral("notes.txt")), QStringLiteral("e."), QStringLiteral("e")},
                    {path(QStringLiteral("good.jpg")), QStringLiteral("f."), QStringLiteral("f")},
                    {path(QStringLiteral("good.jpg")), QStringLiteral(""), QStringLiteral("no thumbnail name")},
                    // A thumbnail name is a plain file name inside the output folder.
                    {path(QStringLiteral("good.jpg")), QStringLiteral("../escape."), QStringLiteral("h")},
                    {path(QStringLiteral("good.jpg")), QStringLiteral(".."), QStringLiteral("i")},
                    {QStringLiteral(""), QStringLiteral("g."), QStringLiteral("no file")}}));
    QVERIFY2(result.exitCode == 0, result.told().constData());
    QCOMPARE(result.lines, QStringList{QStringLiteral("(f)(1)(320)(200)")});
    QVERIFY(QFile::exists(outputFolder() + QStringLiteral("/f.")));
    QCOMPARE(QDir(outputFolder()).entryList(QDir::Files), QStringList{QStringLiteral("f.")});
    QVERIFY(!QFile::exists(path(QStringLiteral("escape."))));
    QVERIFY(result.errors.contains(QStringLiteral("not a regular file")));
}

void TestDovalin::skippedFileLineCarriesItsReasonCode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code"); // what follows the path on the line, up to its own words

    QTest::newRow("missing") << "missing.png" << "[missing] ";
    QTest::newRow("FIFO") << "fifo.png" << "[not-a-file] ";
    QTest::newRow("link to /dev/zero") << "zero.png" << "[not-a-file] ";
    QTest::newRow("folder") << "folder.png" << "[not-a-file] ";
    QTest::newRow("text named as a PNG") << "text.png" << "[not-a-picture] ";
    QTest::newRow("no picture format") << "notes.txt" << "[not-a-picture] ";
    QTest::newRow("PNG stating 20000 x 20000") << "huge.png" << "[too-large 20000 20000] ";
    QTest::newRow("HEIC stating 16384 x 16384") << "huge.heic" << "[too-large 16384 16384] ";
}

void TestDovalin::skippedFileLineCarriesItsReasonCode()
{
    QFETCH(QString, name);
    QFETCH(QString, code);

    const QString file = path(name);
    if (name == QLatin1String("fifo.png"))
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else if (name == QLatin1String("zero.png"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    else if (name == QLatin1String("folder.png"))
        QVERIFY(QDir().mkdir(file));
    else if (name == QLatin1String("huge.png"))
        QVERIFY(HostileImages::write(file, TestPictures::oversizedPng(20000, 20000)));
    else if (name == QLatin1String("huge.heic"))
        QVERIFY(HostileImages::write(file, HostileImages::withHeifSize(PictureFormats::written(
                                               TestPictures::gradient(64, 48), "heic"), QSize(16384, 16384))));
    else if (name != QLatin1String("missing.png"))
        QVERIFY(HostileImages::write(file, "plain text, not a picture"));

    const Run result = runJob(job({{file, QStringLiteral("k."), QStringLiteral("k")}}));
    QVERIFY2(result.exitCode == 0, result.told().constData());
    QCOMPARE(result.lines, QStringList());
    const QStringList errors = result.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 1);
    // The code, then Dovalin's own words for the log.
    const QString said = QStringLiteral("skipped %1: %2").arg(file, code);
    QVERIFY2(errors.first().startsWith(said) && errors.first().size() > said.size(), qPrintable(errors.first()));
}

void TestDovalin::oversizedPictureIsRefused()
{
    // A PNG whose header claims 20000 x 20000 pixels: 1.6 GB to decode. It is refused
    // on its header alone, and the next item is still made.
    QFile huge(path(QStringLiteral("huge.png")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    huge.write(TestPictures::oversizedPng(20000, 20000));
    huge.close();
    QCOMPARE(QImageReader(huge.fileName()).size(), QSize(20000, 20000));
    QVERIFY(TestPictures::write(path(QStringLiteral("next.png")), 50, 40));

    const Run result = runJob(job({{path(QStringLiteral("huge.png")), QStringLiteral("h."), QStringLiteral("h")},
                                   {path(QStringLiteral("next.png")), QStringLiteral("n."), QStringLiteral("n")}}));
    QVERIFY2(result.exitCode == 0, result.told().constData());
    QCOMPARE(result.lines, QStringList{QStringLiteral("(n)(0)(50)(40)")});
    QVERIFY2(result.errors.contains(QStringLiteral("too much memory")), qPrintable(result.errors));
}

void TestDovalin::costlyJpegIsRefused_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("components");
    QTest::addColumn<int>("scans");
    QTest::addColumn<bool>("made");
    // A thumbnail of 256 asks the decoder for an eighth of the picture, but progressive
    // and multi-scan frames keep every coefficient of the whole picture: 7.2 GB for the
    // grey one of 60000, 5.4 GB for the colour one of 30000.
    QTest::newRow("progressive grey 60000") << 60000 << 1 << int(HostileImages::Progressive) << false;
    QTest::newRow("progressive colour 30000") << 30000 << 3 << int(HostileImages::Progressive) << false;
    QTest::newRow("progressive grey 12000") << 12000 << 1 << int(HostileImages::Progressive) << false;
    QTest::newRow("multi-scan colour 20000") << 20000 << 3 << int(HostileImages::MultiScan) << false;
    QTest::newRow("sequential colour 20000") << 20000 << 3 << int(HostileImages::Sequential) << true;
}

void TestDovalin::costlyJpegIsRefused()
{
    QFETCH(int, side);
    QFETCH(int, components);
    QFETCH(int, scans);
    QFETCH(bool, made);
    QVERIFY(HostileImages::write(path(QStringLiteral("costly.jpg")),
                                 HostileImages::jpeg(side, side, components, HostileImages::JpegScans(scans))));
    QVERIFY(TestPictures::write(path(QStringLiteral("next.png")), 50, 40));

    const Run result = runJob(job({{path(QStringLiteral("costly.jpg")), QStringLiteral("c."), QStringLiteral("c")},
                                   {path(QStringLiteral("next.png")), QStringLiteral("n."), QStringLiteral("n")}}));
    QVERIFY2(result.exitCode == 0, result.told().constData());
    QStringList expected{QStringLiteral("(n)(0)(50)(40)")};
    if (made)
        expected.prepend(QStringLiteral("(c)(0)(%1)(%1)").arg(side));
    // Lines come in the order the thumbnails are done.
    QCOMPARE(sorted(result.lines), sorted(expected));
    if (!made)
        QVERIFY2(result.errors.contains(QStringLiteral("too much memory")), qPrintable(result.errors));
    // No run of the helper came near the memory of such a decode.
    QVERIFY2(HostileImages::peakChildResidentBytes() < 1024LL * 1024 * 1024,
             qPrintable(QStringLiteral("%1 MB").arg(HostileImages::peakChildResidentBytes() >> 20)));
}

void TestDovalin::neverAlignedJpegKeepsToTheBound()
{
    // 22600 x 22600 pixels in 27 MB whose data never lines up at the decoding threads'
    // chunk starts: made alone, the picture keeps within the 64 MB of one decoding
    // thread (AddressSanitizer adds its own), and it is made.
    QVERIFY(HostileImages::write(path(QStringLiteral("never.jpg")), HostileImages::neverAlignedJpeg(22600)));
    QFile jobFile(path(QStringLiteral("dovalin-job.dat")));
    QVERIFY(jobFile.open(QIODevice::WriteOnly));
    jobFile.write(job({{path(QStringLiteral("never.jpg")), QStringLiteral("n."), QStringLiteral("n")}}));
    jobFile.close();

    QProcess process;
    process.start(QStringLiteral(VORENDA_BUILD_DIR "/tests/peakrss"),
                  {QStringLiteral(VORENDA_BIN_DIR "/dovalin"), jobFile.fileName()});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardOutput(), QByteArray("(n)(0)(22600)(22600)\n"));
    QCOMPARE(QImage(outputFolder() + QStringLiteral("/n.")).size(), QSize(256, 256));
    const QList<QByteArray> errors = process.readAllStandardError().trimmed().split('\n');
    QVERIFY(errors.last().startsWith("peak resident KB: "));
    const qint64 peak = errors.last().mid(18).toLongLong() * 1024;
#if VORENDA_ADDRESS_SANITIZER
    const qint64 bound = (64 + 96) * 1024 * 1024;
#else
    const qint64 bound = 64 * 1024 * 1024;
#endif
    QVERIFY2(peak > 0 && peak <= bound, qPrintable(QStringLiteral("%1 MB").arg(peak >> 20)));
}

void TestDovalin::emptyKeyPrintsPath()
{
    QVERIFY(TestPictures::write(path(QStringLiteral("p.png")), 64, 48));
    const Run result = runJob(job({{path(QStringLiteral("p.png")), QStringLiteral("p."), QStringLiteral("")}}));
    QCOMPARE(result.lines, QStringList{QStringLiteral("(%1/p.)(1)(64)(48)").arg(outputFolder())});
}

void TestDovalin::unsafeNamesAreRefused_data()
{
    QTest::addColumn<QString>("thumbName");
    QTest::addColumn<QString>("key");
    QTest::newRow("parent folders") << "../../escaped.png" << "k";
    QTest::newRow("parent folder") << ".." << "k";
    QTest::newRow("sub-folder") << "sub/t.png" << "k";
    QTest::newRow("absolute") << "/tmp/escaped.png" << "k";
    QTest::newRow("newline in the name") << "t.png\n(forged)(1)(1)(1)" << "";
    QTest::newRow("bracket in the name") << "t)(1.png" << "";
    // XML carries no other control character of the first 32 but tab, line feed and return.
    QTest::newRow("tab in the name") << "t\t.png" << "k";
    QTest::newRow("next-line character in the key") << "t.png"
                                                    << "k\u0085x";
    QTest::newRow("newline in the key") << "t.png" << "k\n(forged)(1)(1)(1)";
    QTest::newRow("carriage return in the key") << "t.png" << "k\r";
    QTest::newRow("bracket in the key") << "t.png" << "k)(1)(9)(9)(";
}

void TestDovalin::unsafeNamesAreRefused()
{
    QFETCH(QString, thumbName);
    QFETCH(QString, key);
    QVERIFY(TestPictures::write(path(QStringLiteral("p.png")), 64, 48));
    const Run result = runJob(job({{path(QStringLiteral("p.png")), thumbName, key},
                                   {path(QStringLiteral("p.png")), QStringLiteral("good."), QStringLiteral("good")}}));
    QVERIFY2(result.exitCode == 0, result.told().constData());
    QCOMPARE(result.lines, QStringList{QStringLiteral("(good)(1)(64)(48)")});
    QCOMPARE(QDir(outputFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("good.")});
    // Nothing was written beside or above the output folder.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("escaped.png"))));
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + QStringLiteral("/escaped.png")));
    QCOMPARE(QDir(work->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("Cache"), QStringLiteral("dovalin-job.dat"), QStringLiteral("p.png")}));
}

void TestDovalin::linkAtTheThumbnailIsReplacedItself()
{
    // A read-only file of the user, and a link to it where the thumbnail goes.
    QFile precious(path(QStringLiteral("precious.txt")));
    QVERIFY(precious.open(QIODevice::WriteOnly));
    precious.write("keep me");
    precious.close();
    QVERIFY(precious.setPermissions(QFileDevice::ReadOwner));
    QVERIFY(QDir().mkpath(outputFolder()));
    QVERIFY(QFile::link(path(QStringLiteral("precious.txt")), outputFolder() + QStringLiteral("/t.")));
    QVERIFY(TestPictures::write(path(QStringLiteral("p.png")), 64, 48));

    const Run result = runJob(job({{path(QStringLiteral("p.png")), QStringLiteral("t."), QStringLiteral("t")}}));
    QCOMPARE(result.lines, QStringList{QStringLiteral("(t)(1)(64)(48)")});
    QVERIFY(precious.open(QIODevice::ReadOnly));
    QCOMPARE(precious.readAll(), QByteArray("keep me"));
    const QFileInfo thumbnail(outputFolder() + QStringLiteral("/t."));
    QVERIFY(!thumbnail.isSymLink());
    QVERIFY(!QImage(thumbnail.filePath()).isNull());
}

void TestDovalin::replacesThumbnailWhole()
{
    QVERIFY(TestPictures::write(path(QStringLiteral("first.png")), 300, 100));
    QVERIFY(QDir().mkpath(outputFolder()));
    QFile old(outputFolder() + QStringLiteral("/t."));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an old thumbnail that is to be replaced");
    old.close();

    const Run result = runJob(job({{path(QStringLiteral("first.png")), QStringLiteral("t."), QStringLiteral("t")}}));
    QCOMPARE(result.lines, QStringList{QStringLiteral("(t)(0)(300)(100)")});
    QCOMPARE(QImage(outputFolder() + QStringLiteral("/t.")).size(), QSize(256, 85));
    // The temporary file of the atomic save is gone.
    QCOMPARE(QDir(outputFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("t.")});
    QCOMPARE(CachedThumbnailCheck::fault(outputFolder() + QStringLiteral("/t.")), QString());
    // The thumbnail has the mode the umask gives a new file, not the temporary file's 0600.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(outputFolder() + QStringLiteral("/t.")).constData(), &status), 0);
    QCOMPARE(int(status.st_mode & 0777), int(0666 & ~mask));
}

// A thumbnail is not waited for on the disk: on one that tells of a lack of room only
// at the sync, where a save that waits fails, it is made whole all the same.
void TestDovalin::thumbnailIsNotWaitedForOnTheDisk()
{
    QVERIFY(TestPictures::write(path(QStringLiteral("p.png")), 300, 100));
    QVERIFY(QDir().mkpath(outputFolder()));
    const UnsyncableDisk disk(outputFolder());
    const Run result = runJob(job({{path(QStringLiteral("p.png")), QStringLiteral("t."), QStringLiteral("t")}}));
    QVERIFY2(result.exitCode == 0, result.told().constData());
    QCOMPARE(result.lines, QStringList{QStringLiteral("(t)(0)(300)(100)")});
    QCOMPARE(CachedThumbnailCheck::fault(outputFolder() + QStringLiteral("/t.")), QString());
}

void TestDovalin::failedSaveIsSaid_data()
{
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("reason"); // empty: made

    // The temporary file beside the thumbnail has a longer name than the thumbnail.
    QTest::newRow("name of 250 characters") << 250 << false << "";
    QTest::newRow("name of 300 characters") << 300 << false << "File name too long (301 bytes, at most 255)";
    // The first writes fill the disk, and say nothing of it.
    QTest::newRow("full disk") << 1 << true << "No space left on device";
}

void TestDovalin::failedSaveIsSaid()
{
    QFETCH(int, nameLength);
    QFETCH(bool, fullDisk);
    QFETCH(QString, reason);

    // Grain compresses badly: the thumbnail takes far more than 16 KB.
    QImage grain(600, 400, QImage::Format_RGB32);
    QRandomGenerator random(39);
    for (int y = 0; y < grain.height(); ++y)
        for (int x = 0; x < grain.width(); ++x)
            grain.setPixel(x, y, random.generate() | 0xff000000u);
    QVERIFY(grain.save(path(QStringLiteral("grain.png"))));
    QVERIFY(QDir().mkpath(outputFolder()));
    if (fullDisk && !SmallFilesystem::mount(outputFolder(), 16 * 1024))
        QSKIP(qPrintable(QStringLiteral("no small filesystem: ") + SmallFilesystem::why()));

    const QString name = QString(nameLength, QLatin1Char('n')) + QLatin1Char('.');
    const Run result = runJob(job({{path(QStringLiteral("grain.png")), name, QStringLiteral("k")}}));
    const QStringList left = QDir(outputFolder()).entryList(QDir::Files | QDir::Hidden);
    if (fullDisk)
        SmallFilesystem::unmount(outputFolder());
    QVERIFY2(result.exitCode == 0, result.told().constData());
    QStringList errors = result.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (reason.isEmpty()) {
        QCOMPARE(errors, QStringList());
        QCOMPARE(result.lines, QStringList{QStringLiteral("(k)(0)(600)(400)")});
        QCOMPARE(QImage(outputFolder() + QLatin1Char('/') + name).size(), QSize(256, 170));
        return;
    }
    // One line that says what happened, and nothing left behind.
    QCOMPARE(result.lines, QStringList());
    QCOMPARE(errors,
             QStringList{QStringLiteral("skipped %1: [not-saved] %2").arg(path(QStringLiteral("grain.png")), reason)});
    QCOMPARE(left, QStringList());
}

void TestDovalin::exitCodes_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("lines");

    QTest::newRow("no argument") << "none" << 0 << 0;
    QTest::newRow("two arguments") << "two" << 0 << 0;
    QTest::newRow("missing job file") << "missing" << 255 << 0;
    QTest::newRow("web helper's job") << "Kestrim-Data" << 255 << 0;
    QTest::newRow("no DOCTYPE") << "" << 0 << 1;
    QTest::newRow("no items") << "empty" << 255 << 0;
    QTest::newRow("no output folder") << "no output" << 255 << 0;
    QTest::newRow("nothing made") << "nothing" << 0 << 0;
    QTest::newRow("job file is a FIFO") << "fifo" << 255 << 0;
}

void TestDovalin::exitCodes()
{
    QFETCH(QString, setup);
    QFETCH(int, exitCode);
    QFETCH(int, lines);

    QVERIFY(TestPictures::write(path(QStringLiteral("pic.png")), 40, 30));
    const Item item{path(QStringLiteral("pic.png")), QStringLiteral("p."), QStringLiteral("p")};
    Run result;
    if (setup == QStringLiteral("none")) {
        result = run({});
    } else if (setup == QStringLiteral("two")) {
        result = run({path(QStringLiteral("a")), path(QStringLiteral("b"))});
    } else if (setup == QStringLiteral("missing")) {
        result = run({path(QStringLiteral("no-such-job.dat"))});
    } else if (setup == QStringLiteral("empty")) {
        result = runJob(job({}));
    } else if (setup == QStringLiteral("no output")) {
        QByteArray xml = job({item});
        xml.replace(outputFolder().toUtf8(), "");
        result = runJob(xml);
    } else if (setup == QStringLiteral("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.dat"))).constData(), 0600), 0);
        result = run({path(QStringLiteral("fifo.dat"))});
    } else if (setup == QStringLiteral("nothing")) {
        result = runJob(job({{path(QStringLiteral("absent.png")), QStringLiteral("p."), QStringLiteral("p")}}));
    } else {
        result = runJob(job({item}, setup));
    }
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.lines.size(), lines);
}

void TestDovalin::manyPicturesAtOnce()
{
    // Pictures of every kind the helper reads, each under many names, with items that
    // make nothing between them: made on several threads, every line must still come
    // whole, once, and be the line that item makes alone.
    struct Kind
    {
        QString file;
        QSize size;
        bool photo;
    };
    const QList<Kind> kinds{{QStringLiteral("photo.jpg"), {1600, 1200}, true},
                            {QStringLiteral("wide.jpg"), {3000, 2000}, false},
                            {QStringLiteral("screen.png"), {1366, 768}, false},
                            {QStringLiteral("frame.gif"), {640, 480}, true},
                            {QStringLiteral("small.png"), {200, 125}, true},
                            {QStringLiteral("drawing.svg"), {400, 300}, true}};
    for (const Kind& kind : kinds) {
        if (kind.file.endsWith(QLatin1String(".svg"))) {
            QFile svg(path(kind.file));
            QVERIFY(svg.open(QIODevice::WriteOnly));
            svg.write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2'>"
                                     "<circle cx='200' cy='150' r='120' fill='#a03020'/></svg>")
                          .arg(kind.size.width())
                          .arg(kind.size.height())
                          .toUtf8());
        } else {
            QVERIFY(TestPictures::write(path(kind.file), kind.size.width(), kind.size.height()));
        }
    }
    QFile text(path(QStringLiteral("notes.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("no picture\n");
    text.close();

    QList<Item> items;
    QStringList expected;
    QVector<int> firstOfKind;
    for (int i = 0; i < 72; ++i) {
        const Kind& kind = kinds.at(i % kinds.size());
        if (i < kinds.size())
            firstOfKind << items.size();
        // Long keys make long lines, which a careless writer would tear apart.
        const QString key = QStringLiteral("%1-%2").arg(i, 3, 10, QLatin1Char('0')).arg(QString(200, QLatin1Char('k')));
        const QString name = QStringLiteral("t%1.").arg(i);
        items.append({path(kind.file), name, i % 12 == 5 ? QString() : key});
        expected << QStringLiteral("(%1)(%2)(%3)(%4)")
                        .arg(i % 12 == 5 ? outputFolder() + QStringLiteral("/") + name : key)
                        .arg(kind.photo ? 1 : 0)
                        .arg(kind.size.width())
                        .arg(kind.size.height());
        if (i % 9 == 0) {
            items.append({path(QStringLiteral("notes.png")), QStringLiteral("bad%1.").arg(i),
                          QStringLiteral("bad%1").arg(i)});
            items.append({path(QStringLiteral("missing.jpg")), QStringLiteral("gone%1.").arg(i),
                          QStringLiteral("gone%1").arg(i)});
        }
    }

    const Run result = runJob(job(items));
    QVERIFY2(result.exitCode == 0, result.told().constData());
    QVERIFY(result.output.endsWith('\n'));
    const QRegularExpression whole(QStringLiteral("^\\([^()\\n]+\\)\\([01]\\)\\(\\d+\\)\\(\\d+\\)$"));
    for (const QString& line : result.lines)
        QVERIFY2(whole.match(line).hasMatch(), qPrintable(line.left(80)));
    QCOMPARE(result.output.count('\n'), expected.size());
    QCOMPARE(sorted(result.lines), sorted(expected));
    QCOMPARE(QDir(outputFolder()).entryList(QDir::Files | QDir::Hidden).size(), expected.size());

    // Each kind made alone gives the very same thumbnail.
    const QString together = path(QStringLiteral("together"));
    QVERIFY(QDir().rename(outputFolder(), together));
    for (int i = 0; i < kinds.size(); ++i) {
        const Item& item = items.at(firstOfKind.at(i));
        const Run alone = runJob(job({item}));
        QCOMPARE(alone.lines.size(), 1);
        const QString name = item.thumbName;
        QFile made(outputFolder() + QStringLiteral("/") + name);
        QFile madeTogether(together + QStringLiteral("/") + name);
        QVERIFY(made.open(QIODevice::ReadOnly) && madeTogether.open(QIODevice::ReadOnly));
        QVERIFY2(made.readAll() == madeTogether.readAll(), qPrintable(kinds.at(i).file));
    }
}

void TestDovalin::decoderFaultCostsOnlyItsFastPath_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<bool>("switchedOff");
    QTest::addColumn<QString>("reason"); // what the one line on standard error says; empty: no line

    QTest::newRow("crash") << "abort" << 1 << false << "its decoding crashed (signal 6)";
    QTest::newRow("hang") << "hang" << 1 << false << "not done within 1.5 s";
    // Switched off, the decoder is never asked, so its fault never shows.
    QTest::newRow("switched off") << "abort" << 1 << true << "";
    // In a batch the image reader decodes every picture on the threads.
    QTest::newRow("batch") << "abort" << 3 << false << "";
}

void TestDovalin::decoderFaultCostsOnlyItsFastPath()
{
    QFETCH(QString, fault);
    QFETCH(int, pictures);
    QFETCH(bool, switchedOff);
    QFETCH(QString, reason);

    // The decoder takes a JPEG made alone, at an eighth of its size, on several cores.
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof cores, &cores) != 0 || CPU_COUNT(&cores) < 2)
        QSKIP("the decoder runs only where the helper has more than one core");
    QList<Item> items;
    QStringList expected;
    for (int i = 0; i < pictures; ++i) {
        const QString name = QStringLiteral("photo%1.jpg").arg(i);
        QVERIFY(TestPictures::write(path(name), 3200, 2400));
        items.append({path(name), QStringLiteral("t%1.").arg(i), QStringLiteral("k%1").arg(i)});
        expected << QStringLiteral("(k%1)(1)(3200)(2400)").arg(i);
    }

    // The helper's own thumbnails, the decoder's where it runs.
    QCOMPARE(runJob(job(items)).lines.size(), pictures);
    const QString made = path(QStringLiteral("made"));
    QVERIFY(QDir().rename(outputFolder(), made));

    QStringList set{QStringLiteral("FAULTY_DECODER=") + fault};
    if (switchedOff)
        set << QStringLiteral("DOVALIN_NO_OWN_JPEG_DECODER=1");
    const Run result = runJob(job(items), {}, set, QStringLiteral(VORENDA_BUILD_DIR "/tests/dovalin-faultydecoder"));
    QVERIFY2(result.exitCode == 0, result.told().constData());
    QCOMPARE(sorted(result.lines), sorted(expected));
    const QStringList errors = result.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (reason.isEmpty())
        QCOMPARE(errors, QStringList());
    else
        QCOMPARE(errors, QStringList{QStringLiteral("own JPEG decoder failed on %1: %2; the image reader reads it")
                                         .arg(path(QStringLiteral("photo0.jpg")), reason)});
    // The image reader made the very thumbnail the decoder makes.
    for (const Item& item : qAsConst(items)) {
        QFile fromReader(outputFolder() + QLatin1Char('/') + item.thumbName);
        QFile fromHelper(made + QLatin1Char('/') + item.thumbName);
        QVERIFY(fromReader.open(QIODevice::ReadOnly) && fromHelper.open(QIODevice::ReadOnly));
        QVERIFY(fromReader.readAll() == fromHelper.readAll());
    }
}

void TestDovalin::turnedPhotosStandUpright_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("orientation");
    for (const QString& suffix : {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("webp"),
                                  QStringLiteral("jxl")})
        for (int orientation = 1; orientation <= 8; ++orientation)
            QTest::addRow("%s %d", qPrintable(suffix), orientation) << suffix << orientation;
}

void TestDovalin::turnedPhotosStandUpright()
{
    QFETCH(QString, suffix);
    QFETCH(int, orientation);

    // A phone's photo, stored on its side with the turn in its metadata: large enough
    // for a JPEG to go through the eighth-scale decoder. Each quarter has a colour of
    // its own, the stored top left red.
    const QSize stored = suffix == QLatin1String("jpg") ? QSize(2048, 1536) : QSize(400, 300);
    QImage image(stored, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, stored.width() / 2, stored.height() / 2), QColor(220, 30, 30));
    painter.fillRect(QRect(stored.width() / 2, 0, stored.width() / 2, stored.height() / 2), QColor(30, 200, 30));
    painter.fillRect(QRect(0, stored.height() / 2, stored.width() / 2, stored.height() / 2), QColor(30, 30, 220));
    painter.fillRect(QRect(stored.width() / 2, stored.height() / 2, stored.width() / 2, stored.height() / 2),
                     QColor(230, 220, 20));
    painter.end();
    const QString name = path(QStringLiteral("phone.") + suffix);
    QFile file(name);
    const QByteArray bytes = suffix == QLatin1String("jxl") ? jxlWithOrientation(image, orientation)
                                                            : TestPictures::withOrientation(image, suffix, orientation);
    QVERIFY(!bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    const bool sideways = orientation >= 5;
    const QSize upright = sideways ? stored.transposed() : stored;
    const QList<Item> items{{name, QStringLiteral("k."), QStringLiteral("k"), 256, 0}};
    const QString line = QStringLiteral("(k)(1)(%1)(%2)").arg(upright.width()).arg(upright.height());
    // Dovalin's own JPEG decoder where it runs, then the image reader alone.
    Run result = runJob(job(items));
    QCOMPARE(result.lines, QStringList{line});
    const QString made = path(QStringLiteral("made"));
    QVERIFY(QDir().rename(outputFolder(), made));
    result = runJob(job(items), {}, {QStringLiteral("DOVALIN_NO_OWN_JPEG_DECODER=1")});
    QCOMPARE(result.lines, QStringList{line});

    QFile ownDecoder(made + QStringLiteral("/k."));
    QFile imageReader(outputFolder() + QStringLiteral("/k."));
    QVERIFY(ownDecoder.open(QIODevice::ReadOnly) && imageReader.open(QIODevice::ReadOnly));
    QVERIFY(ownDecoder.readAll() == imageReader.readAll());

    // Upright: the stored top-left corner lies where the orientation says it is seen.
    const QImage thumbnail(imageReader.fileName());
    QCOMPARE(thumbnail.size(), upright.scaled(256, 256, Qt::KeepAspectRatio));
    const QList<QPoint> seenAt{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const QPoint corner = seenAt.at(orientation - 1);
    const QColor seen = thumbnail.pixelColor(corner.x() * (thumbnail.width() - 5) + 2,
                                             corner.y() * (thumbnail.height() - 5) + 2);
    QVERIFY2(seen.red() > 180 && seen.green() < 80 && seen.blue() < 80, qPrintable(seen.name()));
}

void TestDovalin::everyPhotoFormatGetsAThumbnail_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("writer"); // Qt's writer of the format; empty: the test's own
    QTest::addColumn<QByteArray>("file");   // the test's own, when not written by a function below
    QTest::addColumn<QSize>("size");
    const QSize photo(400, 300);
    const QByteArray none;
    QTest::newRow("WebP") << "photo.webp" << QByteArray("webp") << none << photo;
    QTest::newRow("TIFF") << "photo.tif" << QByteArray("tiff") << none << photo;
    QTest::newRow("HEIC") << "photo.heic" << QByteArray("heic") << none << photo;
    QTest::newRow("HEIF") << "photo.heif" << QByteArray("heif") << none << photo;
    QTest::newRow("AVIF") << "photo.avif" << QByteArray("avif") << none << photo;
    QTest::newRow("JPEG XL") << "photo.jxl" << QByteArray("jxl") << none << photo;
    QTest::newRow("camera RAW (DNG)") << "photo.dng" << none << none << photo;
    // A phone's photo of 12 megapixels in 15 MB: measured from its container, whatever
    // the file's length.
    QTest::newRow("HEIC of 12 MP in 15 MB") << "large.heic" << none << none << QSize(4000, 3000);
    // Formats whose image plug-ins tell no size before decoding, measured from their
    // headers; icons by the picture they hold, not their directory's 16 pixels.
    const QImage picture = TestPictures::gradient(400, 300);
    const QByteArray png = PictureFormats::written(picture, "png");
    using namespace PictureFormats;
    QTest::newRow("TGA") << "photo.tga" << QByteArray("tga") << none << photo;
    QTest::newRow("PCX") << "photo.pcx" << QByteArray("pcx") << none << photo;
    QTest::newRow("SGI") << "photo.rgb" << QByteArray("rgb") << none << photo;
    QTest::newRow("Sun raster") << "photo.ras" << none << sunRaster(picture) << photo;
    QTest::newRow("Radiance HDR") << "photo.hdr" << none << radiance(picture) << photo;
    QTest::newRow("OpenEXR") << "photo.exr" << none << openExr(picture) << photo;
    QTest::newRow("ICNS") << "icon.icns" << none << written(TestPictures::gradient(256, 256), "icns")
                          << QSize(256, 256);
    QTest::newRow("MNG") << "photo.mng" << none << mng(picture) << photo;
    QTest::newRow("OpenRaster") << "photo.ora" << none << openRaster(picture) << photo;
    QTest::newRow("Krita") << "photo.kra" << none << krita(picture) << photo;
    QTest::newRow("ICO holding a PNG") << "photo.ico" << none << icon(png, 16) << photo;
    QTest::newRow("CUR holding a PNG") << "photo.cur" << none << icon(png, 16, 2) << photo;
    QTest::newRow("ANI holding a PNG") << "photo.ani" << none << animatedCursor(icon(png, 16), QSize(16, 16))
                                       << photo;
}

void TestDovalin::everyPhotoFormatGetsAThumbnail()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, writer);
    QFETCH(QByteArray, file);
    QFETCH(QSize, size);

    if (!file.isEmpty()) {
        QVERIFY(HostileImages::write(path(name), file));
    } else if (name.endsWith(QLatin1String(".dng"))) {
        QVERIFY(TestPictures::writeDng(path(name), size.width(), size.height()));
    } else if (writer.isEmpty()) {
        // The photo's coded data, then padding in a box of its own up to 15 MB.
        const QByteArray heic = PictureFormats::written(TestPictures::gradient(size.width(), size.height()), "heic");
        QVERIFY(!heic.isEmpty());
        QByteArray padding(15 * 1024 * 1024 - heic.size(), '\0');
        qToBigEndian<quint32>(quint32(padding.size()), padding.data());
        padding.replace(4, 4, "free");
        QVERIFY(HostileImages::write(path(name), heic + padding));
    } else {
        QImageWriter out(path(name), writer);
        QVERIFY2(out.write(TestPictures::gradient(size.width(), size.height())),
                 qPrintable(QStringLiteral("%1: %2 (is its image plug-in installed?)").arg(name, out.errorString())));
    }
    const Run result = runJob(job({{path(name), QStringLiteral("k."), QStringLiteral("k")}}));
    QVERIFY2(result.exitCode == 0, result.told().constData());
    QCOMPARE(result.errors, QString());
    const bool isPhoto = size.width() * 3 == size.height() * 4;
    QCOMPARE(result.lines,
             QStringList{QStringLiteral("(k)(%1)(%2)(%3)").arg(int(isPhoto)).arg(size.width()).arg(size.height())});
    const QImage thumbnail(outputFolder() + QStringLiteral("/k."));
    // A photo is framed white; the dark band of the picture lies in the middle.
    QCOMPARE(thumbnail.size(), isPhoto ? QSize(256, 195) : size.scaled(256, 256, Qt::KeepAspectRatio));
    QCOMPARE(thumbnail.pixelColor(0, 0) == QColor(Qt::white), isPhoto);
    const QColor band = thumbnail.pixelColor(thumbnail.width() / 2, thumbnail.height() / 2);
    QVERIFY2(band.green() > band.red() && band.value() < 100, qPrintable(band.name()));
}

void TestDovalin::headerBombsCostOnlyTheirLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file"); // empty: written by the test function
    QTest::addColumn<QString>("reason");

    // Files of a few kilobytes whose decoding would take a gigabyte or more, each
    // refused from its headers; the PNG beside it keeps its line.
    const QString tooLarge = QStringLiteral("too much memory");
    const QByteArray hugePng = TestPictures::oversizedPng(16000, 16000);
    QTest::newRow("HEIC stating 16384 x 16384") << "bomb.heic" << QByteArray() << tooLarge;
    QTest::newRow("ICO holding a PNG of 16000") << "bomb.ico" << PictureFormats::icon(hugePng, 0) << tooLarge;
    QTest::newRow("CUR holding a PNG of 16000") << "bomb.cur" << PictureFormats::icon(hugePng, 16, 2) << tooLarge;
    QTest::newRow("ANI holding a PNG of 16000")
        << "bomb.ani" << PictureFormats::animatedCursor(PictureFormats::icon(hugePng, 16), QSize(16, 16))
        << tooLarge;
    QTest::newRow("PNG of 50 text chunks of 46 MB")
        << "bomb.png" << HostileImages::textBombPng(50, 46 * 1024 * 1024) << "text chunks";
    // Stated large, it goes to libvips, which is to find its chunks walked as well.
    QByteArray largeBomb = HostileImages::textBombPng(50, 46 * 1024 * 1024);
    qToBigEndian<quint32>(20000, largeBomb.data() + 16);
    qToBigEndian<quint32>(1000, largeBomb.data() + 20);
    QTest::newRow("PNG stating 20000 x 1000 of 50 text chunks of 46 MB") << "bomb.png" << largeBomb << "text chunks";
    QTest::newRow("animated WebP of two 7000 x 7000 frames")
        << "bomb.webp" << HostileImages::animatedWebp(7000, 2) << tooLarge;
    QTest::newRow("XCF of 64 x 64 with a layer of 16000")
        << "bomb.xcf" << HostileImages::xcfWithLayer(QSize(64, 64), QSize(16000, 16000)) << tooLarge;
    QTest::newRow("DNG active area of 64 x 64 on 9000 x 9000") << "bomb.dng" << QByteArray() << tooLarge;
    // Sizes whose products pass 64 bits (signed) in the checks of the first bytes.
    QByteArray widestPng = TestPictures::oversizedPng(64, 64);
    qToBigEndian<quint32>(0xFFFFFFFF, widestPng.data() + 16);
    qToBigEndian<quint32>(0xFFFFFFFF, widestPng.data() + 20);
    QTest::newRow("PNG stating 4294967295 x 4294967295") << "widest.png" << widestPng << "widest.png: ";
    // A bare code stream: its size header (2^30 a side), then metadata by default.
    const QByteArray squareJxl = QByteArray::fromHex("ff0afefffffff1ffffff1f") + QByteArray(16, '\0');
    QTest::newRow("JPEG XL stating 2^30 x 2^30") << "square.jxl" << squareJxl << tooLarge;
}

void TestDovalin::headerBombsCostOnlyTheirLine()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);

    if (name.endsWith(QLatin1String(".heic")))
        file = HostileImages::withHeifSize(PictureFormats::written(TestPictures::gradient(64, 48), "heic"),
                                           QSize(16384, 16384));
    if (name.endsWith(QLatin1String(".dng")))
        QVERIFY(TestPictures::writeDng(path(name), 9000, 9000, QRect(0, 0, 64, 64)));
    else
        QVERIFY(!file.isEmpty() && HostileImages::write(path(name), file));
    QVERIFY(TestPictures::write(path(QStringLiteral("next.png")), 50, 40));

    qint64 peak = 0;
    const Run result = runJobMeasured(job({{path(name), QStringLiteral("b."), QStringLiteral("b")},
                                           {path(QStringLiteral("next.png")), QStringLiteral("n."),
                                            QStringLiteral("n")}}),
                                      &peak);
    QVERIFY2(result.exitCode == 0, result.told().constData());
    QCOMPARE(result.lines, QStringList{QStringLiteral("(n)(0)(50)(40)")});
    QVERIFY2(result.errors.contains(reason), qPrintable(result.errors));
    // Refused, not crashed (the sanitizers abort a child on an overflow).
    QVERIFY2(!result.errors.contains(QLatin1String("crash")), qPrintable(result.errors));
    QVERIFY(!QFile::exists(outputFolder() + QStringLiteral("/b.")));
    QVERIFY2(peak > 0 && peak < 300 * 1024 * 1024, qPrintable(QStringLiteral("%1 MB").arg(peak >> 20)));
}

void TestDovalin::thumbnailsCarryNoText()
{
    // A photo with text in all three kinds of chunk, stored and compressed, as editors
    // and cameras write it: its thumbnail holds none of them.
    const QByteArray keywordThenText = QByteArray("Comment\0", 8);
    const QByteArray chunks = TestPictures::pngChunk("tEXt", keywordThenText + "made by a camera")
        + TestPictures::pngChunk("zTXt", keywordThenText + '\0' + qCompress(QByteArray(4000, 'x')).mid(4))
        + TestPictures::pngChunk("iTXt", QByteArray("XML:com.adobe.xmp\0\1\0\0\0", 22)
                                             + qCompress(QByteArray(2000, 'y')).mid(4));
    const QByteArray png = TestPictures::withPngChunks(
        PictureFormats::written(TestPictures::gradient(400, 300), "png"), chunks);
    QVERIFY(HostileImages::write(path(QStringLiteral("texts.png")), png));
    QCOMPARE(QImage(path(QStringLiteral("texts.png"))).textKeys().size(), 2);

    // Made alone and in a batch (whose pictures go other ways to the encoder).
    const Run result = runJob(job({{path(QStringLiteral("texts.png")), QStringLiteral("a."), QStringLiteral("a")},
                                   {path(QStringLiteral("texts.png")), QStringLiteral("b."), QStringLiteral("b"),
                                    128, 0}}));
    QVERIFY2(result.exitCode == 0, result.told().constData());
    QCOMPARE(sorted(result.lines), sorted({QStringLiteral("(a)(1)(400)(300)"), QStringLiteral("(b)(1)(400)(300)")}));
    for (const QString& name : {QStringLiteral("a."), QStringLiteral("b.")}) {
        QFile thumbnail(outputFolder() + QLatin1Char('/') + name);
        QVERIFY(thumbnail.open(QIODevice::ReadOnly));
        const QByteArray bytes = thumbnail.readAll();
        QVERIFY(bytes.startsWith("\x89PNG"));
        for (const char* type : {"tEXt", "zTXt", "iTXt"})
            QVERIFY2(!bytes.contains(type), type);
    }
}

void TestDovalin::pluginFaultCostsOnlyItsFile_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<bool>("alone");
    QTest::addColumn<QString>("reason"); // how its file's line ends; empty: any reason

    QTest::newRow("abort") << QByteArray("abort") << false << "";
    QTest::newRow("crash") << QByteArray("crash") << false << "";
    QTest::newRow("hang") << QByteArray("hang") << false << "[too-slow] not done within 15 s";
    QTest::newRow("runaway allocation") << QByteArray("grow") << false << "";
    QTest::newRow("crash alone") << QByteArray("crash") << true << "";
}

void TestDovalin::pluginFaultCostsOnlyItsFile()
{
    QFETCH(QByteArray, fault);
    QFETCH(bool, alone);
    QFETCH(QString, reason);

    // The faulty plug-in's pictures, a fine one among them, beside ordinary ones; the
    // faulty one first, so that the other files are made while or after it fails.
    QVERIFY(HostileImages::write(path(QStringLiteral("bad.fault")), "FAULT " + fault));
    QVERIFY(HostileImages::write(path(QStringLiteral("fine.fault")), "FAULT fine"));
    QVERIFY(TestPictures::write(path(QStringLiteral("photo.jpg")), 1600, 1200));
    QVERIFY(TestPictures::write(path(QStringLiteral("screen.png")), 1366, 768));
    QList<Item> items{{path(QStringLiteral("bad.fault")), QStringLiteral("bad."), QStringLiteral("bad")}};
    QStringList expected;
    if (!alone) {
        items << Item{path(QStringLiteral("fine.fault")), QStringLiteral("fine."), QStringLiteral("fine")}
              << Item{path(QStringLiteral("photo.jpg")), QStringLiteral("photo."), QStringLiteral("photo")}
              << Item{path(QStringLiteral("screen.png")), QStringLiteral("screen."), QStringLiteral("screen")};
        expected << QStringLiteral("(fine)(1)(40)(30)") << QStringLiteral("(photo)(1)(1600)(1200)")
                 << QStringLiteral("(screen)(0)(1366)(768)");
    }

    qint64 peak = 0;
    const Run result =
        runJobMeasured(job(items), &peak, QStringLiteral(VORENDA_BUILD_DIR "/tests/dovalin-faultydecoder"));
    QVERIFY2(result.exitCode == 0, result.told().constData());
    QCOMPARE(sorted(result.lines), sorted(expected));
    const QString skipped = QStringLiteral("skipped %1: %2").arg(path(QStringLiteral("bad.fault")), reason);
    const QStringList errors = result.errors.split(QLatin1Char('\n'));
    QVERIFY2(std::any_of(errors.cbegin(), errors.cend(), [&](const QString& line) { return line.startsWith(skipped); }),
             qPrintable(result.errors.right(2000)));
    QCOMPARE(QDir(outputFolder()).entryList(QDir::Files).size(), expected.size());
    // The ceiling ended the runaway child near it; under AddressSanitizer near its room
    // beside the shadow memory.
    const qint64 ceiling = VORENDA_ADDRESS_SANITIZER ? qint64(IsolatedJob::JOB_MEMORY_ROOM) + (512LL << 20)
                                                     : qint64(IsolatedJob::JOB_MEMORY_CEILING) + (64LL << 20);
    QVERIFY2(peak > 0 && peak < ceiling, qPrintable(QStringLiteral("%1 MB").arg(peak >> 20)));
}

void TestDovalin::noPictureStartsAProgram()
{
    // A Ghostscript that leaves a mark when it is started, as the PostScript plug-in would start it.
    const QString mark = path(QStringLiteral("gs-started"));
    TestEnvironment::instance()->installStub(QStringLiteral("gs"), "touch '" + QFile::encodeName(mark) + "'\n");
    const QStringList names = HostileImages::writePostScriptPictures(work->path());
    QCOMPARE(names.size(), 4);
    QList<Item> items;
    for (const QString& name : names)
        items.append({path(name), name + QLatin1Char('.'), name});
    QVERIFY(TestPictures::write(path(QStringLiteral("good.png")), 200, 125));
    items.append({path(QStringLiteral("good.png")), QStringLiteral("good."), QStringLiteral("good")});

    const Run result = runJob(job(items));
    QVERIFY2(result.exitCode == 0, result.told().constData());
    QVERIFY2(!QFile::exists(mark), "Ghostscript was started");
    QVERIFY(result.lines.contains(QStringLiteral("(good)(1)(200)(125)")));
    // Alone, each is made in a child of its own too.
    for (const Item& item : qAsConst(items)) {
        runJob(job({item}));
        QVERIFY2(!QFile::exists(mark), qPrintable(item.filePath));
    }
}

QString TestDovalin::largePicture(const QString& name, const QSize& size)
{
    static QTemporaryDir folder;
    const QString file = folder.filePath(name);
    if (QFile::exists(file))
        return file;
    // One row, repeated: the encoders take it in little time at any size.
    const QString row = folder.filePath(QStringLiteral("row-%1").arg(size.width()));
    QString script = QStringLiteral("set -e; cd '%1'; W=%2; H=%3; R=%4;"
                                    " vips xyz $R-xy.v $W 1; vips extract_band $R-xy.v $R-x.v 0;"
                                    " vips linear $R-x.v $R-r.v %5 0 --uchar;"
                                    " vips bandjoin_const $R-r.v $R-rgb.v '60 160';"
                                    " vips copy $R-rgb.v $R.v --interpretation srgb;")
                         .arg(folder.path())
                         .arg(size.width())
                         .arg(size.height())
                         .arg(QFileInfo(row).fileName())
                         .arg(255.0 / size.width(), 0, 'f', 8);
    if (name.endsWith(QLatin1String(".heic"))) {
        // The small picture a phone embeds, or none.
        const QString thumbnail = name.endsWith(QLatin1String("t.heic")) ? QStringLiteral("-t 320") : QString();
        script += QStringLiteral(" vips replicate $R.v '%1.png' 1 $H;"
                                 " heif-enc -q 50 -p preset=ultrafast %2 -o '%1' '%1.png' >/dev/null; rm '%1.png'")
                      .arg(name, thumbnail);
    } else if (name.startsWith(QLatin1String("alpha"))) {
        // With an alpha channel, by the JPEG XL encoder's defaults (lossy), as a user saves one.
        script += QStringLiteral(" vips bandjoin_const $R.v $R-a.v 255; vips replicate $R-a.v '%1.png' 1 $H;"
                                 " cjxl '%1.png' '%1' 2>/dev/null; rm '%1.png'")
                      .arg(name);
    } else if (name.startsWith(QLatin1String("lossless"))) {
        script += QStringLiteral(" vips bandjoin_const $R.v $R-a.v 255; vips replicate $R-a.v '%1.png' 1 $H;"
                                 " cjxl -d 0 '%1.png' '%1' 2>/dev/null; rm '%1.png'")
                      .arg(name);
    } else if (name.startsWith(QLatin1String("interlaced"))) {
        // Adam7, with alpha: libvips decodes it whole.
        script += QStringLiteral(" vips bandjoin_const $R.v $R-a.v 255;"
                                 " vips replicate $R-a.v '%1[interlace,compression=1]' 1 $H")
                      .arg(name);
    } else if (name.startsWith(QLatin1String("export"))) {
        script += QStringLiteral(" vips cast $R.v $R-16.v ushort --shift; vips copy $R-16.v $R-rgb16.v"
                                 " --interpretation rgb16; vips replicate $R-rgb16.v '%1[compression=lzw]' 1 $H")
                      .arg(name);
    } else {
        const QString options = name.endsWith(QLatin1String(".avif")) ? QStringLiteral("[effort=0]")
            : name.endsWith(QLatin1String(".tif"))                      ? QStringLiteral("[compression=lzw]")
            : name.endsWith(QLatin1String(".png"))                      ? QStringLiteral("[compression=1]")
                                                                        : QString();
        script += QStringLiteral(" vips replicate $R.v '%1%2' 1 $H").arg(name, options);
    }
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    if (!shell.waitForFinished(300000) || shell.exitCode() != 0) {
        qWarning("%s", shell.readAllStandardError().constData());
        return QString();
    }
    return file;
}

void TestDovalin::largePicturesGetTheirThumbnails_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // The most the helper may hold (MB): 300, or vipsthumbnail's peak on the picture where
    // that is higher.
    QTest::addColumn<int>("mostMB");
    // Phones' photos, with the small picture they embed and without.
    QTest::newRow("HEIC 24 MP with thumbnail") << "phone24t.heic" << QSize(5712, 4284) << 300;
    QTest::newRow("HEIC 24 MP") << "phone24.heic" << QSize(5712, 4284) << 300;
    QTest::newRow("HEIC 48 MP with thumbnail") << "phone48t.heic" << QSize(8064, 6048) << 300;
    // Decoded whole, as libvips must (vipsthumbnail: 372 MB).
    QTest::newRow("HEIC 48 MP") << "phone48.heic" << QSize(8064, 6048) << 372;
    QTest::newRow("AVIF 24 MP") << "photo24.avif" << QSize(5712, 4284) << 300;
    QTest::newRow("JPEG XL 24 MP") << "photo24.jxl" << QSize(5712, 4284) << 300;
    // Its decoding library holds some 35 bytes a pixel for it (vipsthumbnail: 500 MB).
    QTest::newRow("JPEG XL 12 MP with alpha") << "alpha12.jxl" << QSize(4000, 3000) << 480;
    // Lossless: a 32-bit number for each channel of each pixel, not the lossy coding's 35 bytes.
    QTest::newRow("lossless JPEG XL 13 MP with alpha") << "lossless13.jxl" << QSize(4000, 3300) << 300;
    QTest::newRow("interlaced PNG 24 MP with alpha") << "interlaced24.png" << QSize(6000, 4000) << 300;
    QTest::newRow("scanned TIFF 36 MP") << "scan36.tif" << QSize(6960, 5220) << 300;
    QTest::newRow("16-bit TIFF 45 MP") << "export45.tif" << QSize(7800, 5850) << 300;
    QTest::newRow("panorama PNG 80 MP") << "panorama80.png" << QSize(16000, 5000) << 300;
    QTest::newRow("WebP 48 MP") << "photo48.webp" << QSize(8000, 6000) << 300;
    QTest::newRow("JPEG 48 MP") << "photo48.jpg" << QSize(8000, 6000) << 300;
}

void TestDovalin::largePicturesGetTheirThumbnails()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, mostMB);

    const QString file = largePicture(name, size);
    QVERIFY2(!file.isEmpty(), "the vips, heif-enc and cjxl commands could not write it");
    qint64 peak = 0;
    const Run result = runJobMeasured(job({{file, QStringLiteral("k."), QStringLiteral("k")}}), &peak);
    QVERIFY2(result.exitCode == 0, result.told().constData());
    const bool isPhoto = size.width() * 3 == size.height() * 4;
    QCOMPARE(result.lines,
             QStringList{QStringLiteral("(k)(%1)(%2)(%3)").arg(int(isPhoto)).arg(size.width()).arg(size.height())});
    const QImage thumbnail(outputFolder() + QStringLiteral("/k."));
    QCOMPARE(thumbnail.size(), isPhoto ? QSize(256, 195) : size.scaled(256, 256, Qt::KeepAspectRatio));
    // Its colours as they are, 16-bit samples too; red rising from left to right.
    const int middle = thumbnail.height() / 2;
    const QColor centre = thumbnail.pixelColor(thumbnail.width() / 2, middle);
    QVERIFY2(qAbs(centre.red() - 128) < 40 && qAbs(centre.green() - 60) < 30 && qAbs(centre.blue() - 160) < 30,
             qPrintable(centre.name()));
    QVERIFY(thumbnail.pixelColor(thumbnail.width() / 4, middle).red()
            < thumbnail.pixelColor(thumbnail.width() * 3 / 4, middle).red());
    // Freed memory is held back and every block guarded under AddressSanitizer.
    const qint64 most = (VORENDA_ADDRESS_SANITIZER ? mostMB + 400 : mostMB) * 1024LL * 1024;
    QVERIFY2(peak > 0 && peak <= most, qPrintable(QStringLiteral("%1 MB").arg(peak >> 20)));
}

void TestDovalin::phoneThumbnailServesWhereItFits_data()
{
    QTest::addColumn<QSize>("embedded"); // its source, scaled into a square of 320
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("fromEmbedded");

    // The photo red, the picture a phone embeds blue (320 x 240): which one the
    // thumbnail shows says which was read.
    QTest::newRow("embedded picture larger than the thumbnail") << QSize(640, 480) << 256 << true;
    QTest::newRow("embedded picture as large as the thumbnail") << QSize(640, 480) << 320 << true;
    QTest::newRow("thumbnail larger than the embedded picture") << QSize(640, 480) << 400 << false;
    QTest::newRow("embedded picture of other proportions") << QSize(480, 480) << 256 << false;
}

void TestDovalin::phoneThumbnailServesWhereItFits()
{
    QFETCH(QSize, embedded);
    QFETCH(int, box);
    QFETCH(bool, fromEmbedded);

    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(QColor(220, 30, 30));
    QImage small(embedded, QImage::Format_RGB32);
    small.fill(QColor(30, 30, 220));
    const QString file = path(QStringLiteral("phone.heic"));
    QVERIFY2(writeHeicWithThumbnail(file, photo, small, 320), "the HEIF library could not write it");

    const Run result = runJob(job({{file, QStringLiteral("k."), QStringLiteral("k"), box, 0}}), {},
                              {QStringLiteral("QT_LOGGING_RULES=vorenda.dovalin.hevc.debug=true")});
    QVERIFY2(result.exitCode == 0, result.told().constData());
    // The photo is decoded on the threads Dovalin gives its decoder, the embedded
    // picture too: the library's call reaches the program's start function.
    QVERIFY2(result.errors.contains(QStringLiteral("the HEVC decoder starts %1 worker threads").arg(usableCores())),
             qPrintable(result.errors.right(3000)));
    // The photo's own size, whichever picture was read.
    QCOMPARE(result.lines, QStringList{QStringLiteral("(k)(1)(640)(480)")});
    const QImage thumbnail(outputFolder() + QStringLiteral("/k."));
    QCOMPARE(thumbnail.size(), QSize(640, 480).scaled(box, box, Qt::KeepAspectRatio));
    const QColor centre = thumbnail.pixelColor(thumbnail.width() / 2, thumbnail.height() / 2);
    QVERIFY2((fromEmbedded ? centre.blue() - centre.red() : centre.red() - centre.blue()) > 100,
             qPrintable(centre.name()));
}

void TestDovalin::pluginBesideTheProgramIsNotLoaded()
{
    // The helper copied into a folder with an image plug-in folder beside it, as Qt
    // would search it for plug-ins of every format (its loader's messages tell).
    const QString folder = path(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/imageformats")));
    QVERIFY(QFile::copy(QStringLiteral(VORENDA_BIN_DIR "/dovalin"), folder + QStringLiteral("/dovalin")));
    const QString plugin =
        QLibraryInfo::location(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats/libqsvg.so");
    QVERIFY2(QFile::copy(plugin, folder + QStringLiteral("/imageformats/libqsvg.so")), qPrintable(plugin));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(path(QStringLiteral("photo.webp"))));

    const Run result = runJob(job({{path(QStringLiteral("photo.webp")), QStringLiteral("w."), QStringLiteral("w")}}),
                              {}, {QStringLiteral("QT_DEBUG_PLUGINS=1")}, folder + QStringLiteral("/dovalin"));
    QVERIFY2(result.exitCode == 0, result.told().constData());
    QCOMPARE(result.lines, QStringList{QStringLiteral("(w)(1)(40)(30)")});
    QVERIFY2(result.errors.contains(QStringLiteral("QFactoryLoader")), "no plug-in search seen");
    QVERIFY2(!result.errors.contains(folder + QStringLiteral("/imageformats")), qPrintable(result.errors.right(3000)));
}

VORENDA_SMALL_FILESYSTEM_TEST_MAIN(TestDovalin)
#include "tst_dovalin.moc"
