// The calculator on the Qt toolkit.

#include "app/Program.h"
#include "platform/qt/QtProgram.h"
#include "runtime/window/ToolkitBinding.h"

int main(int argc, char** argv) {
    return tamberlo::qt::runOnQt(argc, argv, tamberlo::programHost(),
                                 [] { return tamberlo::app::runProgram(); });
}
