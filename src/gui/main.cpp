#include "gui/RefdexApplication.h"

int main(int argc, char** argv) {
    gui::RefdexApplication application(argc, argv);
    return application.Run();
}
