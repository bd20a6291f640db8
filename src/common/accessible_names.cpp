#include "common/accessible_names.h"

#include <QLabel>

namespace karteko {

QString withoutAccessKeys(const QString &caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        plain.append(caption[i]);
    }
    return plain;
}

void labelFor(QLabel *label, QWidget *control)
{
    label->setBuddy(control);
    control->setAccessibleName(label->textFormat() == Qt::PlainText ? label->text() : withoutAccessKeys(label->text()));
}

} // namespace karteko
