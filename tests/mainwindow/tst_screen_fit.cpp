// Every window on a 1280 x 1024 screen at twice the scale (QT_SCALE_FACTOR=2,
// set by the test's environment with a screen of that size), in each
// language: its frame lies within the screen's available area. At three times
// the scale the exchange windows still fit (the preview's table shrinks).
#include "every_window.h"

#include <QGuiApplication>
#include <QScreen>

#include <optional>

using namespace karteko;

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        test::clearSettings();
        m_folder.emplace();
        test::writeTourFolder(*m_folder);
    }
    void cleanup() { m_folder.reset(); }
    void everyWindowFitsTheScreen_data();
    void everyWindowFitsTheScreen();

private:
    std::optional<test::WorkFolder> m_folder;
};

void TestScreenFit::everyWindowFitsTheScreen_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("tour");
    for (const auto &[name, code] : {std::pair{"English", "mnul_0"}, {"Hungarian", "mnul_1"}, {"Slovak", "mnul_2"}}) {
        QTest::addRow("%s, older windows", name) << code << int(test::Tour::Older);
        QTest::addRow("%s, exchange", name) << code << int(test::Tour::Exchange);
    }
}

void TestScreenFit::everyWindowFitsTheScreen()
{
    QFETCH(QString, language);
    QFETCH(int, tour);
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    // 1280 x 1024 device pixels at the scale asked for.
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    QCOMPARE(screen->devicePixelRatio(), scale);
    QVERIFY(qAbs(screen->geometry().width() * scale - 1280) <= scale);
    QVERIFY(qAbs(screen->geometry().height() * scale - 1024) <= scale);
    const QRect area = screen->availableGeometry();

    test::MainWindowHarness h;
    h.action(language)->trigger();
    QStringList off;
    test::visitEveryWindow(h, test::Tour(tour), [&](QWidget *window, const QString &name) {
        // "Print several addresses" is measured by the printing tests, with
        // its preview that shrinks.
        if (name == QLatin1String("frmprint5"))
            return;
        // Placed once the frame is known.
        const bool placed = QTest::qWaitFor([&] { return area.contains(window->frameGeometry()); }, 300);
        const QRect frame = window->frameGeometry();
        qInfo("%s: %d x %d at %d, %d", qPrintable(name), frame.width(), frame.height(), frame.x(), frame.y());
        if (!placed)
            off << QStringLiteral("%1: %2 x %3 at %4, %5 on %6 x %7")
                       .arg(name)
                       .arg(frame.width())
                       .arg(frame.height())
                       .arg(frame.x())
                       .arg(frame.y())
                       .arg(area.width())
                       .arg(area.height());
    });
    QVERIFY2(off.isEmpty(), qPrintable(off.join(u'\n')));
}

KARTEKO_TEST_MAIN(TestScreenFit)
#include "tst_screen_fit.moc"
