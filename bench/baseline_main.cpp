// The Qt baseline program of bench_startup: the same-size plain window,
// shown as Foldwise shows its main window.
#include <QApplication>

#include <cstdlib>

#include "bench/BaselineWindow.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const char* count = std::getenv("FOLDWISE_BASELINE_WIDGETS");
    BaselineWindow window;
    window.show();   // showing creates a widget or two of Qt's own: count them
    window.FillUpTo(count != nullptr ? std::atoi(count) : 0);
    return QApplication::exec();
}
