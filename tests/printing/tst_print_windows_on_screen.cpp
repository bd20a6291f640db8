// The printing windows on a 1280 x 1024 screen, at the designed scale and at
// QT_SCALE_FACTOR=2: every window opens within the screen's available area,
// frame and all, in every language, and the preview of many is as large as
// the screen allows.
#include "printing/bulk_print_dialog.h"
#include "printing/label_grid_dialog.h"
#include "printing/preview_box.h"
#include "storage/file_names.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <optional>

using namespace karteko;

namespace {

double screenScale()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

} // namespace

class TestPrintWindowsOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowsFitTheScreen_data();
    void windowsFitTheScreen();

private:
    std::optional<test::WorkFolder> m_folder;
};

void TestPrintWindowsOnScreen::initTestCase()
{
    // The screen the test means: 1280 x 1024 device pixels at twice the
    // scale, 640 x 512 to the windows.
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    QCOMPARE(screen->geometry().size() * screen->devicePixelRatio(), QSize(1280, 1024));
    QCOMPARE(screen->devicePixelRatio(), qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2 ? 2.0 : 1.0);
}

void TestPrintWindowsOnScreen::init()
{
    test::clearSettings();
    m_folder.emplace();
    QStringList entries;
    for (int i = 0; i < 40; ++i)
        entries += test::entry({QString::fromUtf8("Überall Émile %1").arg(i), QString::fromUtf8("Štúrova %1").arg(i),
                                QStringLiteral("010 01 Žilina")});
    m_folder->write(BuiltInGroupFileName, test::storedBytes(entries));
}

void TestPrintWindowsOnScreen::cleanup()
{
    m_folder.reset();
}

void TestPrintWindowsOnScreen::windowsFitTheScreen_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("window");
    for (const char *language : {"mnul_0", "mnul_1", "mnul_2"})
        for (const char *window : {"frmprint5", "frmprint5 labels", "frmprint6"})
            QTest::addRow("%s, %s", language, window) << language << window;
}

void TestPrintWindowsOnScreen::windowsFitTheScreen()
{
    QFETCH(QString, language);
    QFETCH(QString, window);
    test::MainWindowHarness h;
    h.action(language)->trigger();
    std::unique_ptr<QDialog> dialog;
    if (window.startsWith(u"frmprint5")) {
        auto bulk = std::make_unique<frmprint5>(*h.window);
        if (window.endsWith(u"labels"))
            bulk->findChild<QComboBox *>(QStringLiteral("cboSheet"))->setCurrentIndex(1);
        dialog = std::move(bulk);
    } else {
        dialog = std::make_unique<frmprint6>(*h.state, h.window.get());
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTest::qWait(100); // the frame placed once known
    const QRect area = dialog->screen()->availableGeometry();
    const QRect frame = dialog->frameGeometry();
    qInfo("%s: %d x %d at (%d, %d) within %d x %d", qPrintable(dialog->objectName()), frame.width(), frame.height(),
          frame.x(), frame.y(), area.width(), area.height());
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1 x %2 at (%3, %4)")
                                                  .arg(frame.width())
                                                  .arg(frame.height())
                                                  .arg(frame.x())
                                                  .arg(frame.y())));
    if (auto *bulk = qobject_cast<frmprint5 *>(dialog.get())) {
        // The preview as large as the screen allows: at the designed scale a
        // label's text is read at more than twice the size of the single print's
        // preview, at twice the scale at least at that size.
        const int single = PreviewBox().height();
        const int box = bulk->preview()->height();
        qInfo("the preview: %d x %d (the single print's: %d)", bulk->preview()->width(), box, single);
        QVERIFY2(box >= single * (screenScale() > 1 ? 1.0 : 2.5), qPrintable(QString::number(box)));
    }
    h.action(QStringLiteral("mnul_0"))->trigger();
}

KARTEKO_TEST_MAIN(TestPrintWindowsOnScreen)
#include "tst_print_windows_on_screen.moc"
