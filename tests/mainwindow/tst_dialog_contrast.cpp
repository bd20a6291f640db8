// Every dialog that sets its own background stays readable whatever the
// desktop's theme: each text on it (captions, buttons, boxes, lists, table
// headers and cells, enabled and disabled) is measured in the dialog's own
// rendering, against the same rendering without that text, and keeps a
// contrast of at least 4.5 : 1. The theme is chosen by KARTEKO_THEME (set by
// the test's environment): "fusion", "breeze-dark" (Fusion with the colours of
// a dark desktop), "adwaita-dark" (the Adwaita-Dark style, when installed) or
// "desktop" (what the platform gives: the GTK platform theme on an X desktop).
#include "common/dialog_look.h"
#include "every_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTableWidget>

#include <cmath>
#include <optional>

using namespace karteko;

namespace {

// Takes a pixel of a rendered picture; the alpha part is ignored. The result runs from 0 for black
// to 1 for white.
double luminance(QRgb c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// Runs from 1 for equal colours to 21 for black on white, whichever colour comes first. The test
// below asks for 4.5.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A piece of text on a dialog: where it lies, and how to take it away and put
// it back.
struct TextPiece
{
    QString name;
    QWidget *owner = nullptr; // disabled for the second measurement, when it may be
    QRect rect;               // in the dialog
    // Both functions hold plain pointers to the widget or table item, so a piece may be used only
    // while its window is open, that is, within the visit.
    std::function<void()> blank;
    std::function<void()> restore;
};

QRect inDialog(QWidget *widget, QWidget *dialog, QRect rect)
{
    // Moves a rectangle from the widget's coordinates to the dialog's: (0, 0, 50, 10) in a widget
    // at (20, 30) becomes (20, 30, 50, 10).
    return rect.translated(widget->mapTo(dialog, QPoint(0, 0)));
}

template <typename Widget, typename Get, typename Set>
void addPiece(QList<TextPiece> &pieces, QWidget *dialog, Widget *widget, Get get, Set set)
{
    // Read once, while the pieces are gathered; restore() puts back exactly this text. A widget
    // without text gives no piece, as there would be nothing to compare.
    const QString text = get(widget);
    if (text.isEmpty())
        return;
    pieces.append({widget->objectName() + QStringLiteral(" \"") + text + u'"', widget,
                   inDialog(widget, dialog, widget->rect()), [widget, set] { set(widget, QString()); },
                   [widget, set, text] { set(widget, text); }});
}

// Each widget is handled by the first type that matches. An editable combo box matches none of the
// branches itself: its text is in a line edit, which the search finds as a child of its own.
QList<TextPiece> textPieces(QWidget *dialog)
{
    QList<TextPiece> pieces;
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        // A widget below the dialog may belong to another window, such as a popup, and would not
        // appear in the dialog's picture.
        if (!w->isVisible() || w->window() != dialog)
            continue;
        if (auto *label = qobject_cast<QLabel *>(w))
            addPiece(
                pieces, dialog, label, [](QLabel *l) { return l->text(); },
                [](QLabel *l, const QString &t) { l->setText(t); });
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            addPiece(
                pieces, dialog, button, [](QAbstractButton *b) { return b->text(); },
                [](QAbstractButton *b, const QString &t) { b->setText(t); });
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            addPiece(
                pieces, dialog, box, [](QGroupBox *b) { return b->title(); },
                [](QGroupBox *b, const QString &t) { b->setTitle(t); });
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            addPiece(
                pieces, dialog, edit, [](QLineEdit *e) { return e->text(); },
                [](QLineEdit *e, const QString &t) { e->setText(t); });
        else if (auto *combo = qobject_cast<QComboBox *>(w); combo && !combo->isEditable())
            addPiece(
                pieces, dialog, combo, [](QComboBox *c) { return c->currentText(); },
                [](QComboBox *c, const QString &t) {
                    // Changing the current item's text makes the combo box signal a new text, and
                    // the dialog could react by changing other parts of the picture.
                    const QSignalBlocker blocker(c);
                    c->setItemText(c->currentIndex(), t);
                });
        else if (auto *table = qobject_cast<QTableWidget *>(w)) {
            QHeaderView *header = table->horizontalHeader();
            for (int c = 0; c < table->columnCount(); ++c) {
                QTableWidgetItem *item = table->horizontalHeaderItem(c);
                if (header->isVisible() && item && !item->text().isEmpty() && !header->isSectionHidden(c)) {
                    // The position already takes scrolling into account, so a section can reach
                    // past the visible header; the intersection below cuts it to what is drawn.
                    const QRect section(header->sectionViewportPosition(c), 0, header->sectionSize(c),
                                        header->height());
                    const QString text = item->text();
                    pieces.append({table->objectName() + QStringLiteral(" header \"") + text + u'"', nullptr,
                                   inDialog(header->viewport(), dialog, section & header->viewport()->rect()),
                                   [item] { item->setText(QString()); }, [item, text] { item->setText(text); }});
                }
            }
            // The current row (highlighted) and the one below it.
            for (int r = 0; r < std::min(2, table->rowCount()); ++r)
                for (int c = 0; c < table->columnCount(); ++c) {
                    QTableWidgetItem *item = table->item(r, c);
                    if (!item || item->text().isEmpty())
                        continue;
                    const QString text = item->text();
                    const QRect cell = table->visualItemRect(item) & table->viewport()->rect();
                    // No owner is given for table texts, so they are measured only in the state
                    // the table is in and not a second time as disabled.
                    pieces.append({table->objectName() + QStringLiteral(" cell \"") + text + u'"', nullptr,
                                   inDialog(table->viewport(), dialog, cell),
                                   [table, item] {
                                       // Keeps the table from reporting an edit when the text is
                                       // taken away, and likewise when it is put back.
                                       const QSignalBlocker blocker(table);
                                       item->setText(QString());
                                   },
                                   [table, item, text] {
                                       const QSignalBlocker blocker(table);
                                       item->setText(text);
                                   }});
                }
        }
    }
    return pieces;
}

// The contrast of the text: of each pixel the text changed, against the same
// pixel without it; the strongest.
std::optional<double> measure(QWidget *dialog, const TextPiece &piece)
{
    // Both pictures are brought to one format without transparency, so that pixels can be compared
    // as plain numbers.
    const QImage with = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
    piece.blank();
    const QImage without = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Put back before the sizes are compared, so the early return below also leaves the dialog
    // with its text.
    piece.restore();
    // When losing the text resized the dialog, the same coordinates no longer show the same spot
    // and a comparison would mean nothing.
    if (with.size() != without.size())
        return std::nullopt;
    const qreal ratio = with.devicePixelRatio();
    // The rectangle is in logical pixels, the picture in device pixels: at a ratio of 2, (10, 20)
    // with size 30 by 40 becomes (20, 40) with size 60 by 80. The intersection keeps pixel()
    // within the picture.
    const QRect area = QRect(piece.rect.topLeft() * ratio, piece.rect.size() * ratio) & with.rect();
    // Stays 1.0 when no pixel differs, so a text that draws nothing visible counts as faint. The
    // strongest pixel is taken because the smoothed edges of letters blend into the background and
    // would give too low a figure.
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (const QRgb a = with.pixel(x, y), b = without.pixel(x, y); a != b)
                best = std::max(best, contrast(a, b));
    return best;
}

} // namespace

class TestDialogContrast : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row, so both tours start from cleared settings and a newly written
    // folder.
    void init()
    {
        test::clearSettings();
        m_folder.emplace();
        test::writeTourFolder(*m_folder);
    }
    void cleanup() { m_folder.reset(); }
    void everyTextIsReadable_data();
    void everyTextIsReadable();

private:
    std::optional<test::WorkFolder> m_folder;
};

void TestDialogContrast::everyTextIsReadable_data()
{
    QTest::addColumn<int>("tour");
    // The name of this row is used again by the QEXPECT_FAIL in the test; the two must stay the
    // same.
    QTest::newRow("older windows") << int(test::Tour::Older);
    QTest::newRow("exchange") << int(test::Tour::Exchange);
}

void TestDialogContrast::everyTextIsReadable()
{
    QFETCH(int, tour);
    // main() keeps the current style when Adwaita-Dark cannot be created. The style's name tells
    // whether it is in use; without this the row would report on another style.
    if (qEnvironmentVariable("KARTEKO_THEME") == QLatin1String("adwaita-dark") &&
        !QApplication::style()->objectName().contains(QLatin1String("adwaita"), Qt::CaseInsensitive))
        QSKIP("The Adwaita-Dark style is not installed (Debian's adwaita-qt6)");
    test::MainWindowHarness h;
    QStringList faint;
    QStringList designed; // faint in a colour a caption was given of its own
    int measured = 0;
    test::visitEveryWindow(h, test::Tour(tour), [&](QWidget *window, const QString &name) {
        // Only windows that paint the yellow background themselves are measured; for others both
        // text and background come from the theme.
        if (!window->autoFillBackground() || window->palette().color(QPalette::Window) != DialogYellow)
            return;
        // Above the highest possible contrast of 21, so the first ratio replaces it. A logged 100
        // means that nothing in the window gave a ratio.
        double least = 100;
        for (const TextPiece &piece : textPieces(window)) {
            for (const bool disabled : {false, true}) {
                // The second round is for owners that are enabled. One that is disabled already
                // was measured in that state in the first round.
                if (disabled && (!piece.owner || !piece.owner->isEnabled()))
                    continue;
                if (disabled)
                    piece.owner->setEnabled(false);
                const std::optional<double> ratio = measure(window, piece);
                // Enabled again before the result is looked at, so each `continue` below leaves
                // the dialog as it was for the next piece.
                if (disabled)
                    piece.owner->setEnabled(true);
                ++measured;
                const QString what = name + u' ' + piece.name + (disabled ? QStringLiteral(", disabled") : QString());
                if (!ratio) {
                    faint << what + QStringLiteral(": the dialog changed its size");
                    continue;
                }
                least = std::min(least, *ratio);
                if (*ratio >= 4.5)
                    continue;
                // A caption counts as having its own colour when a palette was set on it and its
                // text colour differs from the dialog's. Such texts go to `designed`, which may be
                // an expected failure; the rest go to `faint`, which never is.
                const bool ownColour =
                    piece.owner && piece.owner->testAttribute(Qt::WA_SetPalette) && piece.owner != window &&
                    piece.owner->palette().color(QPalette::WindowText) != dialogPalette().color(QPalette::WindowText);
                (ownColour ? designed : faint) << what + QStringLiteral(": %1 : 1").arg(*ratio, 0, 'f', 2);
            }
        }
        qInfo("%s: least contrast %.2f : 1", qPrintable(name), least);
    });
    qInfo("%d texts measured under %s, the desktop's window colour %s", measured,
          qPrintable(QApplication::style()->objectName()),
          qPrintable(QApplication::palette().color(QPalette::Window).name()));
    // Guards against a tour in which no window passed the background check and both lists stayed
    // empty.
    QVERIFY(measured >= 20);
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u'\n')));
    // The information boxes give two captions colours of their own, a bright
    // red and a middle grey, the same under every theme.
    if (!designed.isEmpty())
        QEXPECT_FAIL("older windows", "the red \"Warning !\" and the grey copyright line of the information boxes",
                     Continue);
    // The failure is announced only when there is something in the list, because Qt Test counts an
    // expected failure that does not happen as a failure. In the exchange row nothing is expected,
    // so an entry there fails the test.
    QVERIFY2(designed.isEmpty(), qPrintable(designed.join(u'\n')));
}

namespace {

// A dark desktop's colours (those of KDE's Breeze Dark).
QPalette breezeDark()
{
    QPalette p;
    const QColor window(49, 54, 59), text(239, 240, 241), base(35, 38, 41), disabledText(110, 113, 117);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Only the three plain text roles get a dimmer colour when disabled; backgrounds,
        // highlight and edges are the same in all three groups.
        const bool off = group == QPalette::Disabled;
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, off ? disabledText : text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, QColor(49, 54, 59));
        p.setColor(group, QPalette::Text, off ? disabledText : text);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::ButtonText, off ? disabledText : text);
        p.setColor(group, QPalette::Highlight, QColor(61, 174, 233));
        p.setColor(group, QPalette::HighlightedText, text);
        p.setColor(group, QPalette::Light, QColor(64, 70, 76));
        p.setColor(group, QPalette::Midlight, QColor(56, 62, 68));
        p.setColor(group, QPalette::Mid, QColor(37, 41, 44));
        p.setColor(group, QPalette::Dark, QColor(25, 27, 29));
        p.setColor(group, QPalette::Shadow, QColor(18, 20, 21));
        p.setColor(group, QPalette::ToolTipBase, window);
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::PlaceholderText, disabledText);
    }
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    // Comes before the application object, which reads its environment while it is being built.
    karteko::test::prepareProcessEnvironment();
    QApplication app(argc, argv);
    // Fixes the resolution used for fonts, so text sizes and the rectangles measured do not depend
    // on the screen.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const QString theme = qEnvironmentVariable("KARTEKO_THEME", QStringLiteral("breeze-dark"));
    if (theme == QLatin1String("adwaita-dark")) {
        // create() gives null for a style that is not installed. The style then stays as it is,
        // and the test skips itself.
        if (QStyle *style = QStyleFactory::create(QStringLiteral("Adwaita-Dark")))
            QApplication::setStyle(style);
    } else if (theme != QLatin1String("desktop")) {
        // Reached by "fusion", "breeze-dark" and every unknown name; only "breeze-dark", which is
        // also the default when the variable is not set, gets the dark colours too.
        QApplication::setStyle(QStringLiteral("Fusion"));
        if (theme == QLatin1String("breeze-dark"))
            QApplication::setPalette(breezeDark());
    }
    TestDialogContrast tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_dialog_contrast.moc"
