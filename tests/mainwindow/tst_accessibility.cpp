// Every window as a screen reader meets it, in each language: a walk through
// the accessibility interfaces of the main window and of every dialog and
// message box it opens, which fails on a focusable control without a name.
#include "mainwindow/main_window.h"
#include "storage/file_names.h"
#include "support/modal_driver.h"
#include "support/test_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

using namespace karteko;

namespace {

QStringList entry(const QStringList &lines)
{
    QStringList all = lines;
    while (all.size() < 10)
        all << QString();
    return all;
}

// The focusable, shown controls under the interface that have no name.
void collectUnnamed(QAccessibleInterface *node, const QString &window, QStringList &unnamed, int &focusable,
                    int depth = 0)
{
    if (!node || !node->isValid() || depth > 40)
        return;
    const QAccessible::State state = node->state();
    if (state.focusable && !state.invisible && node->object() && node->object()->isWidgetType())
        ++focusable;
    if (state.focusable && !state.invisible && node->text(QAccessible::Name).trimmed().isEmpty()) {
        const QObject *object = node->object();
        unnamed << QStringLiteral("%1: %2 (%3)")
                       .arg(window, object ? object->objectName() : QStringLiteral("?"),
                            object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"));
    }
    for (int i = 0; i < node->childCount(); ++i)
        collectUnnamed(node->child(i), window, unnamed, focusable, depth + 1);
}

struct Walk
{
    QStringList unnamed;
    QStringList windows;
    int focusable = 0; // focusable controls seen

    void window(QWidget *window)
    {
        if (!window)
            return;
        const QString name = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                            : window->objectName();
        windows << name;
        collectUnnamed(QAccessible::queryAccessibleInterface(window), name, unnamed, focusable);
    }
};

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        test::clearSettings();
        m_folder.emplace();
    }
    void cleanup() { m_folder.reset(); }
    void everyFocusableControlHasAName_data();
    void everyFocusableControlHasAName();
    void panelReadsAsOneText();

private:
    std::optional<test::WorkFolder> m_folder;
};

void TestAccessibility::everyFocusableControlHasAName_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("listName");
    QTest::newRow("English") << "mnul_0" << "List of names";
    QTest::newRow("Hungarian") << "mnul_1" << QString::fromUtf8("Nevek listája");
    QTest::newRow("Slovak") << "mnul_2" << "Zoznam mien";
}

void TestAccessibility::everyFocusableControlHasAName()
{
    QFETCH(QString, language);
    QFETCH(QString, listName);
    m_folder->write(BuiltInGroupFileName,
                    test::storedBytes(entry({"Adams", "1 Main St", "Springfield"}) + entry({"Brown", "High St"})));
    m_folder->write(CatalogueFileName, test::storedBytes({"Work", "addr0001.dat"}));
    test::MainWindowHarness h;
    h.action(language)->trigger();
    QCOMPARE(h.window->list()->accessibleName(), listName);

    Walk walk;
    walk.window(h.window.get());

    // A modal window opened by the command, walked, then closed; `inside`
    // opens what the window itself opens.
    auto modal = [&](const QString &command, const std::function<void(QWidget *)> &inside = {}) {
        test::ModalDriver driver([&](QWidget *open) {
            walk.window(open);
            if (inside)
                inside(open);
        });
        h.action(command)->trigger();
        QVERIFY2(driver.ran(), qPrintable(command));
    };
    auto nested = [&](QWidget *parent, const char *button) {
        test::ModalDriver driver([&](QWidget *open) { walk.window(open); });
        parent->findChild<QPushButton *>(QLatin1String(button))->click();
        QVERIFY2(driver.ran(), button);
    };

    for (const char *command : {"mnu11", "mnu12", "mnu13", "mnu32", "mnufind1", "mnu40", "mnu42", "mnu41"})
        modal(QLatin1String(command));
    // The delete question, a message box over the dialog.
    modal("mnu33", [&](QWidget *dialog) { nested(dialog, "Command1"); });
    // The print dialog and the three it opens.
    modal("mnuprint", [&](QWidget *dialog) {
        for (const char *button : {"Command1", "Command3", "Command4"})
            nested(dialog, button);
    });
    // The Add dialog, which does not block the main window.
    h.action("mnu31")->trigger();
    QDialog *add = h.window->findChild<QDialog *>(QStringLiteral("Form5"));
    QVERIFY(add);
    walk.window(add);
    add->close();

    QCOMPARE(walk.windows.size(), 16);
    qInfo("%d focusable controls in %d windows", walk.focusable, int(walk.windows.size()));
    QVERIFY(walk.focusable >= 90);
    QVERIFY2(walk.unnamed.isEmpty(), qPrintable(walk.unnamed.join(u'\n')));
}

// The panel is one focusable text: its name, and the selected entry's lines
// as its description, following the selection.
void TestAccessibility::panelReadsAsOneText()
{
    m_folder->write(BuiltInGroupFileName,
                    test::storedBytes(entry({"Adams", "1 Main St", "", "Springfield"}) + entry({"Brown", "High St"})));
    test::MainWindowHarness h;
    QWidget *panel = h.find<QWidget>("Image1");
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(panel);
    QVERIFY(node);
    QVERIFY(node->state().focusable);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Selected address"));
    QCOMPARE(node->text(QAccessible::Description), QStringLiteral("Adams\n1 Main St\nSpringfield"));
    h.window->selectPosition(1);
    QCOMPARE(node->text(QAccessible::Description), QStringLiteral("Brown\nHigh St"));
}

KARTEKO_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
