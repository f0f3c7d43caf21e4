// The peer of the start-up benchmark: a bare Qt main window as large as the designer's frame,
// with its four menus, shown at once.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare");
    for (const char *title : {"&File", "&Edit", "&Insert", "&Page"})
        window.menuBar()->addMenu(title);
    window.resize(900, 640);
    window.show();
    return application.exec();
}
