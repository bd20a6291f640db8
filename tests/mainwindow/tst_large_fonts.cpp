// Fonts larger than designed without any scaling (fonts at 144 dots per inch,
// QT_FONT_DPI=144 with scaling off, set by the test's environment): the main
// window's first size grows with the font, so that a panel line holds as many
// characters as it does at the designed size; a stored place is kept; and
// with fonts too large for that (288 dpi), it grows only as far as the screen.
#include "common/text_fitting.h"
#include "mainwindow/window_position.h"
#include "storage/file_names.h"
#include "support/storage_support.h"
#include "support/window_fixture.h"

#include <QFontInfo>
#include <QLabel>
#include <QScreen>

#include <optional>

using namespace karteko;

class TestLargeFonts : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        test::clearSettings();
        m_folder.emplace();
    }
    void cleanup() { m_folder.reset(); }
    void mainWindowGrowsWithTheFont();
    void storedPlaceIsKept();
    void neverLargerThanTheScreen();

private:
    std::optional<test::WorkFolder> m_folder;
};

void TestLargeFonts::mainWindowGrowsWithTheFont()
{
    // The usual line of fifty characters that shows at least forty at the
    // designed size.
    const QString usual = QString::fromUtf8("Dózsa György út 123. III. emelet 12. ajtó, kapu 45");
    QCOMPARE(usual.size(), 50);
    {
        AddressRecord record;
        record.lines[0] = QStringLiteral("Kiss Anna");
        record.lines[1] = usual;
        Disk disk;
        QVERIFY(saveGroupFile(disk, BuiltInGroupFileName, {record}));
    }
    test::MainWindowHarness h;
    auto *line = h.find<QLabel>("Label1_1");
    QWidget *panel = h.find<QWidget>("Image1");
    qInfo("client area %d x %d, a panel line %d px, %d of %d characters shown", panel->width(), panel->height(),
          line->width(), int(line->text().size() - (line->text().endsWith(QChar(0x2026)) ? 1 : 0)), int(usual.size()));
    // Half as large again as designed: 8.25 pt at 144 dpi.
    QCOMPARE(QFontInfo(line->font()).pixelSize(), 17);
    QCOMPARE(h.window->devicePixelRatio(), 1.0);
    QVERIFY2(panel->width() >= 548 * 3 / 2 && panel->height() >= 228 * 3 / 2,
             qPrintable(QStringLiteral("%1 x %2").arg(panel->width()).arg(panel->height())));
    // As many characters as the designed font (8.25 pt at 96 dpi, 11 pixels)
    // shows in the designed line (182 pixels).
    QFont asDesigned = line->font();
    asDesigned.setPixelSize(11);
    const QString designedLine = fittedText(QFontMetrics(asDesigned), usual, 182);
    const auto shown = [](const QString &text) { return text.size() - (text.endsWith(QChar(0x2026)) ? 1 : 0); };
    qInfo("the designed line shows %d characters", int(shown(designedLine)));
    QVERIFY(shown(designedLine) >= 40);
    QVERIFY2(shown(line->text()) >= shown(designedLine), qPrintable(line->text()));
    // The lines stay on the envelope, one below the other, each as tall as its font.
    for (int i = 0; i < 10; ++i) {
        auto *label = h.find<QLabel>(QStringLiteral("Label1_%1").arg(i));
        QVERIFY(panel->rect().contains(label->geometry()));
        QVERIFY2(label->height() >= label->fontMetrics().height(), qPrintable(label->objectName()));
    }
    // And the whole window fits its screen.
    QTRY_VERIFY(h.window->screen()->availableGeometry().contains(h.window->frameGeometry()));
}

void TestLargeFonts::storedPlaceIsKept()
{
    {
        SettingsStore settings;
        settings.writeText("WinPos", "Left", storedCoordinate(40));
        settings.writeText("WinPos", "Top", storedCoordinate(30));
    }
    test::MainWindowHarness h;
    QTRY_COMPARE(h.window->pos(), QPoint(40, 30));
}

// Fonts so large that the grown window would not fit: it grows as far as the
// screen allows.
void TestLargeFonts::neverLargerThanTheScreen()
{
    test::MainWindowHarness h;
    const QRect area = h.window->screen()->availableGeometry();
    QWidget *panel = h.find<QWidget>("Image1");
    QTRY_VERIFY2(area.contains(h.window->frameGeometry()), qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                                                                          .arg(h.window->frameGeometry().width())
                                                                          .arg(h.window->frameGeometry().height())
                                                                          .arg(area.width())
                                                                          .arg(area.height())));
    qInfo("client area %d x %d on %d x %d", panel->width(), panel->height(), area.width(), area.height());
    QVERIFY(panel->width() > 548);
}

int main(int argc, char **argv)
{
    karteko::test::prepareProcessEnvironment();
    QApplication app(argc, argv); // without Qt::AA_Use96Dpi: the fonts' own dots per inch
    TestLargeFonts tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_large_fonts.moc"
