// The calculator on the Qt toolkit.

#include "app/CommandLine.h"
#include "app/Program.h"
#include "platform/qt/QtProgram.h"
#include "runtime/window/ToolkitBinding.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (auto answer = tamberlo::app::answerCommandLine(argc, argv)) {
        std::fputs(answer->out.c_str(), stdout);
        std::fputs(answer->err.c_str(), stderr);
        // Help that could not be written (a full disk) is no success.
        return std::fflush(stdout) == 0 ? answer->status : 1;
    }
    // The installed desktop entry, icon and metainfo carry this name (TAMBERLO_APP_ID, from
    // the build); the window manager finds the program's icon and menu entry by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(TAMBERLO_APP_ID));
    return tamberlo::qt::runOnQt(argc, argv, tamberlo::programHost(),
                                 [] { return tamberlo::app::runProgram(); });
}
