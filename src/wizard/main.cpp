#include "wizard/WindowFrontEnd.h"

#include <chrono>
#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Pages are hidden while another shows: only the Exit path ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    wizard::WindowFrontEnd frontEnd;
    frontEnd.start();
    const int status = QApplication::exec();
    frontEnd.session().shutdown(std::chrono::seconds(5));
    return status;
}
