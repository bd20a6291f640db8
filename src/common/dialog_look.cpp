#include "common/dialog_look.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace karteko {
namespace {

// A window manager may offer to minimise a dialog whatever the program asks
// for; minimising a modal dialog would hide the whole program, so the dialog
// comes straight back.
class RefuseMinimise : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::WindowStateChange && window && window->isMinimized()) {
            const QPointer<QWidget> dialog = window;
            QTimer::singleShot(0, window, [dialog] {
                if (!dialog)
                    return;
                if (QWidget *opener = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
                    opener && opener->isMinimized())
                    opener->showNormal();
                dialog->showNormal();
                dialog->raise();
                dialog->activateWindow();
            });
        }
        return false;
    }
};

} // namespace

QFont programFont(qreal pointSize, bool bold)
{
    // The designed font is narrow; the closest installed ones, measured on a
    // 50-character line in 8.25 pt bold at 96 dpi: Liberation Sans Narrow
    // 228 px (41 characters of it in the 188 px of a panel line), Liberation
    // Sans 279 px (33), DejaVu Sans Condensed 296 px (31), DejaVu Sans, which
    // fontconfig would give, 330 px (28).
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Sans"),
                                    QStringLiteral("DejaVu Sans Condensed")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void applyDialogLook(QWidget *dialog)
{
    // Its own background, so its own text colour, whatever the desktop's theme.
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, DialogYellow);
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(110, 110, 110));
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
    dialog->setFont(programFont());
}

void setFixedDialogFrame(QDialog *dialog, bool keepSystemMenu)
{
    // A close button and nothing else: a window manager offered no function
    // at all offers every one (minimise would hide the whole program).
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (keepSystemMenu)
        flags |= Qt::WindowSystemMenuHint;
    dialog->setWindowFlags(flags);
    dialog->setSizeGripEnabled(false);
    if (!dialog->property("karteko_refuseMinimise").toBool()) {
        dialog->setProperty("karteko_refuseMinimise", true);
        dialog->installEventFilter(new RefuseMinimise(dialog));
    }
}

} // namespace karteko
