#include <QApplication>

#include "gui/RefdexApplication.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    gui::RefdexApplication program;
    return program.Run();
}
