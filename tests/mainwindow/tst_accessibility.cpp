// Every window as a screen reader meets it, in each language: a walk through
// the accessibility interfaces of the main window and of every dialog and
// message box it opens, which fails on a focusable control without a name.
#include "mainwindow/main_window.h"
#include "storage/file_names.h"
#include "support/modal_driver.h"
#include "support/name_list.h"
#include "support/window_fixture.h"

#include "common/window_placement.h"
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>

#include <QDialog>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include <functional>
#include <optional>

using namespace karteko;

namespace {

using test::entry;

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
    void darkThemeKeepsDialogTextReadable();
    void largerFontGrowsFixedWindows();

private:
    std::optional<test::WorkFolder> m_folder;
};

void TestAccessibility::everyFocusableControlHasAName_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("listName");
    QTest::newRow("English") << "mnul_0"
                             << "List of names";
    QTest::newRow("Hungarian") << "mnul_1" << QString::fromUtf8("Nevek listája");
    QTest::newRow("Slovak") << "mnul_2"
                            << "Zoznam mien";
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
    QCOMPARE(test::nameList(*h.window)->accessibleName(), listName);

    Walk walk;
    walk.window(h.window.get());

    // A modal window opened by the command, walked, then closed; `inside`
    // opens what the window itself opens.
    auto modal = [&](const QString &command, const std::function<void(QWidget *)> &inside = {}) {
        QVERIFY2(h.drive(command,
                         [&](QWidget *open) {
                             walk.window(open);
                             if (inside)
                                 inside(open);
                         }),
                 qPrintable(command));
    };
    auto nested = [&](QWidget *parent, const char *button) {
        QVERIFY2(test::driveModal([&] { parent->findChild<QPushButton *>(QLatin1String(button))->click(); },
                                  [&](QWidget *open) { walk.window(open); }),
                 button);
    };

    for (const char *command :
         {"mnu11", "mnu12", "mnu13", "mnu32", "mnufind1", "mnu40", "mnu42", "mnu41", "mnuprintmany"})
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

    QCOMPARE(walk.windows.size(), 17);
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
    h.window->book().select(1);
    QCOMPARE(node->text(QAccessible::Description), QStringLiteral("Brown\nHigh St"));
}

namespace {

double luminance(const QColor &c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Under a dark theme a light-yellow dialog keeps dark captions.
void TestAccessibility::darkThemeKeepsDialogTextReadable()
{
    const QPalette before = QApplication::palette();
    QPalette dark(QColor(30, 30, 30), QColor(20, 20, 20));
    dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
    dark.setColor(QPalette::Text, QColor(240, 240, 240));
    QApplication::setPalette(dark);
    test::MainWindowHarness h;
    int checked = 0;
    for (const char *command : {"mnu31", "mnufind1", "mnu11"}) {
        auto look = [&](QWidget *dialog) {
            for (QWidget *caption : dialog->findChildren<QWidget *>()) {
                if (!qobject_cast<QLabel *>(caption) && !qobject_cast<QCheckBox *>(caption))
                    continue;
                const double ratio =
                    contrast(caption->palette().color(QPalette::WindowText), dialog->palette().color(QPalette::Window));
                QVERIFY2(ratio >= 7, qPrintable(caption->objectName() + QStringLiteral(": %1").arg(ratio)));
                ++checked;
            }
        };
        if (QLatin1String(command) == "mnu31") {
            h.action(command)->trigger();
            QDialog *add = h.window->findChild<QDialog *>(QStringLiteral("Form5"));
            QVERIFY(add);
            look(add);
            add->close();
        } else {
            test::ModalDriver driver(look);
            h.action(command)->trigger();
            QVERIFY(driver.ran());
        }
    }
    QApplication::setPalette(before);
    QVERIFY(checked >= 5);
}

// At one and a half times the designed font size (as at 144 dpi), every
// caption and button of a window placed by hand shows whole, nothing
// overlaps, and the window holds it all; the designed size stays the least.
void TestAccessibility::largerFontGrowsFixedWindows()
{
    test::MainWindowHarness h;
    h.action("mnul_1")->trigger(); // Hungarian, the longest captions
    for (const char *command : {"mnufind1", "mnu40", "mnu41"}) {
        test::ModalDriver driver([&](QWidget *dialog) {
            const QSize designed = dialog->size();
            for (QWidget *child : dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                QFont font = child->font();
                font.setPointSizeF(font.pointSizeF() * 1.5);
                child->setFont(font);
            }
            growToContents(dialog);
            QVERIFY(dialog->width() >= designed.width() && dialog->height() >= designed.height());
            QList<QWidget *> shown;
            for (QWidget *child : dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (!child->isHidden() && !child->isWindow())
                    shown << child;
            for (QWidget *child : std::as_const(shown)) {
                QVERIFY2(dialog->rect().contains(child->geometry()), qPrintable(child->objectName()));
                if (auto *label = qobject_cast<QLabel *>(child); label && !label->wordWrap())
                    QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
                if (auto *label = qobject_cast<QLabel *>(child); label && label->wordWrap())
                    QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->objectName()));
                if (qobject_cast<QCheckBox *>(child))
                    QVERIFY2(child->width() >= child->sizeHint().width(), qPrintable(child->objectName()));
                for (QWidget *other : std::as_const(shown))
                    if (other != child && !(qobject_cast<QLabel *>(child) && qobject_cast<QLabel *>(other) &&
                                            qobject_cast<QLabel *>(other)->text().isEmpty()))
                        QVERIFY2(!child->geometry().intersects(other->geometry()) ||
                                     child->geometry().contains(other->geometry()) ||
                                     other->geometry().contains(child->geometry()),
                                 qPrintable(child->objectName() + QStringLiteral(" overlaps ") + other->objectName()));
            }
        });
        h.action(command)->trigger();
        QVERIFY2(driver.ran(), command);
    }
}

KARTEKO_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
