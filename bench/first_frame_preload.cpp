// Loaded into a real program with LD_PRELOAD, for whole-process figures: once
// the program's first window has been exposed and painted, it notes the time,
// optionally opens a menu (KARTEKO_BENCH_MENU names it) and notes when that
// menu has been painted, then writes what it saw to the file named by
// KARTEKO_BENCH_REPORT and ends the process at once, before any of the
// program's own shutdown. The program itself is not changed.
//
// The report is one line: "frame NS menu NS hwm KIB", the first two read from
// CLOCK_MONOTONIC (comparable across processes), the last the process's peak
// resident memory (VmHWM) at the end.
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

long peakResidentKiB()
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kib = std::atol(line + 6);
    std::fclose(status);
    return kib;
}

QMenu *menuNamed(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *menu = qobject_cast<QMenu *>(top); menu && menu->objectName() == name)
            return menu;
        if (auto *menu = top->findChild<QMenu *>(name))
            return menu;
    }
    return nullptr;
}

class FirstFrame : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A widget window paints while it handles its expose; what is queued
        // behind that runs once the frame is drawn.
        if (event->type() != QEvent::Expose)
            return false;
        auto *window = qobject_cast<QWindow *>(watched);
        if (!window || !window->isExposed())
            return false;
        if (m_frame == 0 && window->isTopLevel() && window->type() != Qt::Popup) {
            m_frame = -1;
            QTimer::singleShot(0, this, [this] { framed(); });
        } else if (m_menu && m_menuWindow == nullptr && window->type() == Qt::Popup) {
            m_menuWindow = window;
            QTimer::singleShot(0, this, [this] { finish(monotonicNs()); });
        }
        return false;
    }

private:
    void framed()
    {
        m_frame = monotonicNs();
        const QByteArray name = qgetenv("KARTEKO_BENCH_MENU");
        if (name.isEmpty())
            return finish(0);
        m_menu = menuNamed(QString::fromUtf8(name));
        if (!m_menu) {
            std::fprintf(stderr, "first_frame_preload: no menu %s\n", name.constData());
            _exit(3);
        }
        m_menuStart = monotonicNs();
        QWidget *window = QApplication::activeWindow() ? QApplication::activeWindow() : m_menu->parentWidget();
        m_menu->popup(window ? window->mapToGlobal(QPoint(10, 10)) : QPoint(10, 10));
    }

    void finish(long long menuShown)
    {
        const QByteArray path = qgetenv("KARTEKO_BENCH_REPORT");
        if (std::FILE *report = path.isEmpty() ? nullptr : std::fopen(path.constData(), "w")) {
            std::fprintf(report, "frame %lld menu %lld hwm %ld\n", m_frame, menuShown ? menuShown - m_menuStart : 0,
                         peakResidentKiB());
            std::fclose(report);
        }
        _exit(0);
    }

    long long m_frame = 0;
    long long m_menuStart = 0;
    QMenu *m_menu = nullptr;
    QWindow *m_menuWindow = nullptr;
};

void watchForTheFirstFrame()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        qApp->installEventFilter(new FirstFrame);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForTheFirstFrame)
