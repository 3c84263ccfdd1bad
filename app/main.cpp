// The calculator on the Qt toolkit.

#include "app/Program.h"
#include "platform/qt/QtProgram.h"

int main(int argc, char** argv) {
    return tamberlo::qt::runOnQt(argc, argv, [] { return tamberlo::app::runProgram(); });
}
