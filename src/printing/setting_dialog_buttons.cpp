#include "printing/setting_dialog_buttons.h"

#include "mainwindow/dialog_support.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace karteko {

OkCancelRow makeOkCancelRow(QDialog *dialog)
{
    OkCancelRow buttons{new QPushButton(QStringLiteral("&O.K."), dialog),
                        new QPushButton(QStringLiteral("&Cancel"), dialog), new QHBoxLayout};
    buttons.ok->setObjectName(QStringLiteral("Command1"));
    buttons.cancel->setObjectName(QStringLiteral("Command2"));
    for (QPushButton *button : {buttons.ok, buttons.cancel}) {
        button->setFont(programFont());
        button->setFixedSize(100, 25);
    }
    buttons.row->addStretch(1);
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    buttons.row->addStretch(1);
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    noDefaultButton({buttons.ok, buttons.cancel});
    return buttons;
}

} // namespace karteko
