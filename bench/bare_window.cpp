// The floor of a start-up: a bare Qt main window with a list and a menu
// (karteko_measure ends it after its first frame, as it does the program).
#include <QApplication>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringListModel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()
        ->addMenu(QStringLiteral("&File"))
        ->addAction(QStringLiteral("&Quit"), &app, &QCoreApplication::quit);
    auto *list = new QListView;
    list->setModel(new QStringListModel({QStringLiteral("one"), QStringLiteral("two")}, list));
    list->setUniformItemSizes(true);
    window.setCentralWidget(list);
    window.resize(556, 228);
    window.show();
    return QApplication::exec();
}
