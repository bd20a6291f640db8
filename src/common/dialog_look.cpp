#include "common/dialog_look.h"

#include <QApplication>
#include <QChildEvent>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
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

// The style that draws a dialog on the yellow with the dialog's own colours.
// Some desktop styles paint buttons, lists and headers in colours of their
// own theme (a dark grey under a dark one) whatever the palette says, and the
// dialog's dark texts would then lie on them; Fusion draws with the palette.
QStyle *paletteStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Fusion"));
        if (style)
            style->setParent(qApp);
    }
    return style;
}

bool drawsWithPalette(const QStyle *style)
{
    const QStyle *base = style;
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        base = proxy->baseStyle();
    return base && base->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

// Gives every control of the dialog, and every control made in it later (a
// list's editor, say), the style that follows the palette.
class PaletteStyleForChildren : public QObject
{
public:
    using QObject::QObject;

    void adopt(QWidget *widget)
    {
        if (!drawsWithPalette(widget->style())) {
            // A control with a style of its own keeps its hints over Fusion.
            if (auto *proxy = qobject_cast<QProxyStyle *>(widget->style()); proxy && proxy->parent() == widget)
                proxy->setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            else if (QStyle *style = paletteStyle())
                widget->setStyle(style);
        }
        if (!widget->property("karteko_paletteStyle").toBool()) {
            widget->setProperty("karteko_paletteStyle", true);
            widget->installEventFilter(this);
        }
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A control is polished before it first shows, after its own controls.
        if (event->type() != QEvent::ChildPolished)
            return false;
        // A window of its own (a message box) keeps the desktop's look.
        auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child());
        if (!child || child->isWindow())
            return false;
        adopt(child);
        for (QWidget *inner : child->findChildren<QWidget *>())
            if (inner->window() == child->window())
                adopt(inner);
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

QPalette dialogPalette()
{
    // Every colour a control on the dialog draws with, so that no colour of
    // the desktop's theme (a dark one, say) meets the yellow: the frames and
    // shades follow from the button and window colours.
    const QColor button(240, 240, 240);
    QPalette palette(button, DialogYellow);
    const QColor black(Qt::black), white(Qt::white);
    const QColor faded(100, 100, 100); // disabled texts: 5.2 : 1 on the buttons, 5.8 : 1 on the yellow
    const QColor highlight(0, 84, 166);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, DialogYellow);
        palette.setColor(group, QPalette::WindowText, disabled ? faded : black);
        palette.setColor(group, QPalette::Base, white);
        palette.setColor(group, QPalette::AlternateBase, QColor(250, 250, 236));
        palette.setColor(group, QPalette::Text, disabled ? faded : black);
        palette.setColor(group, QPalette::PlaceholderText, faded);
        palette.setColor(group, QPalette::Button, button);
        palette.setColor(group, QPalette::ButtonText, disabled ? faded : black);
        palette.setColor(group, QPalette::BrightText, white);
        palette.setColor(group, QPalette::Highlight, disabled ? faded : highlight);
        palette.setColor(group, QPalette::HighlightedText, white);
        palette.setColor(group, QPalette::ToolTipBase, DialogYellow);
        palette.setColor(group, QPalette::ToolTipText, black);
        palette.setColor(group, QPalette::Link, QColor(0, 0, 170));
        palette.setColor(group, QPalette::LinkVisited, QColor(85, 26, 139));
    }
    return palette;
}

void applyDialogLook(QWidget *dialog)
{
    // Its own background, so its own colours for all it holds, whatever the
    // desktop's theme.
    dialog->setPalette(dialogPalette());
    dialog->setAutoFillBackground(true);
    dialog->setFont(programFont());
    if (!drawsWithPalette(QApplication::style()))
        (new PaletteStyleForChildren(dialog))->adopt(dialog);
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
