/*
 * Pushes a wait cursor onto Qt's override cursor stack and pops it on destruction.
 */
#include "common/busy_pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace karteko {

BusyPointer::BusyPointer()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace karteko
