// sagrespi: the desktop program, started by the suite's main module with the
// launch marker and the user name.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("TCE-PI");
    return 0;
}
