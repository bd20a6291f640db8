/*
 * Describes non-editable combo boxes to screen readers and ties labels to their controls. labelFor
 * stores a label's text as the control's accessible name, which DropDownAccessible reports as the
 * name while the chosen item stays the value. Qt keeps the interface it has once made for an
 * object, so nameDropDownsByTheirLabels has to run before a combo box is first queried.
 */
#include "common/accessible_names.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

namespace karteko {
namespace {

// A drop-down list as a screen reader meets it: named by its label, its
// chosen item as the value, the pop-up list as its one child, and the action
// that opens it.
class DropDownAccessible : public QAccessibleWidget
{
public:
    explicit DropDownAccessible(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    // The unchecked cast holds because dropDownFactory builds this class only for a QComboBox.
    QComboBox *combo() const { return static_cast<QComboBox *>(object()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            // Without a name from labelFor the chosen item stands in, so name and value are then
            // the same text.
            return combo()->accessibleName().isEmpty() ? combo()->currentText() : combo()->accessibleName();
        case QAccessible::Value:
            return combo()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return combo()->view() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && combo()->view() ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && combo()->view() && child->object() == combo()->view() ? 0 : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view() && combo()->view()->isVisible();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &actionName) override
    {
        // Both names toggle the list: a visible pop-up is closed, otherwise it is opened.
        if (actionName == showMenuAction() || actionName == pressAction()) {
            if (combo()->view() && combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface *dropDownFactory(const QString &, QObject *object)
{
    auto *combo = qobject_cast<QComboBox *>(object);
    // Null leaves the object to Qt's other factories, so editable boxes keep their usual
    // interface.
    if (!combo || combo->isEditable() || !combo->isWidgetType())
        return nullptr;
    return new DropDownAccessible(combo);
}

} // namespace

void nameDropDownsByTheirLabels()
{
    // The static's initialiser runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(dropDownFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString withoutAccessKeys(const QString &caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The character after an ampersand is taken as it is: "&Name" gives "Name" and "A && B"
        // gives "A & B". An ampersand at the very end is kept.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        plain.append(caption[i]);
    }
    return plain;
}

void labelFor(QLabel *label, QWidget *control)
{
    label->setBuddy(control);
    // The name is a copy made now, so a later change of the label's text needs another call. Text
    // marked as plain keeps its ampersands.
    control->setAccessibleName(label->textFormat() == Qt::PlainText ? label->text() : withoutAccessKeys(label->text()));
}

} // namespace karteko
