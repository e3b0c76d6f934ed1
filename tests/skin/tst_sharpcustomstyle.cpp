#include "TestEnvironment.h"

#include "MyCustomStyle.h"

#include <QPixmap>
#include <QSlider>

// On a screen of twice the pixels the slider handle is drawn from its sharp picture, and
// the slider keeps the size it has at 1x: the cabinet's bottom bar does not grow with it.
class TestSharpCustomStyle : public QObject
{
    Q_OBJECT

private slots:
    void sliderKeepsItsSize_data();
    void sliderKeepsItsSize();
};

void TestSharpCustomStyle::sliderKeepsItsSize_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<bool>("alongTheSlider");
    QTest::newRow("length") << int(QStyle::PM_SliderLength) << true;
    QTest::newRow("thickness") << int(QStyle::PM_SliderThickness) << false;
    QTest::newRow("control thickness") << int(QStyle::PM_SliderControlThickness) << false;
}

void TestSharpCustomStyle::sliderKeepsItsSize()
{
    QFETCH(int, metric);
    QFETCH(bool, alongTheSlider);
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    // The handle's own drawing, of 1x: its size is the handle's size on the screen.
    const QPixmap plain(QStringLiteral(":/Resources/Images/customSliderHandleNormal.png"));
    QVERIFY(!plain.isNull());
    MyCustomStyle style;
    QCOMPARE(style.pixelMetric(QStyle::PixelMetric(metric)), alongTheSlider ? plain.width() : plain.height());

    QSlider slider(Qt::Horizontal);
    slider.setStyle(&style);
    QCOMPARE(slider.sizeHint().height(), plain.height());
}

VORENDA_TEST_MAIN_APP_AFTER(TestSharpCustomStyle, QApplication, qputenv("QT_SCALE_FACTOR", "2"))

#include "tst_sharpcustomstyle.moc"
