#include "gui/RefdexApplication.h"

int main(int argc, char** argv) { return gui::RunRefdexor(argc, argv); }
