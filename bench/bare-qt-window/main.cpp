// The floor of the start-up benchmark: a bare Qt 6 main window with a menu and a status bar and
// nothing else, the least a Qt program that looks like the calculator's frame does to show its
// first window. run-calculator-bench.sh measures it the same way as tamberlo, in the same run.
//
//   bare_qt_window            runs until it is closed (or killed)
//   bare_qt_window --shown    prints "shown <CLOCK_REALTIME ns>" once the window is shown and
//                             the event loop has handled everything up to then, and ends

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>

int main(int argc, char** argv) {
    const bool endWhenShown = argc > 1 && std::strcmp(argv[1], "--shown") == 0;
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.menuBar()
        ->addMenu(QStringLiteral("&File"))
        ->addAction(QStringLiteral("E&xit"), &window, &QMainWindow::close);
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("About"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(542, 367); // the calculator's frame on a DejaVu Sans 8-point font
    window.show();
    if (endWhenShown) {
        QTimer::singleShot(0, [] {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::printf("shown %lld\n",
                        static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
