#pragma once

namespace tamberlo::app {

// Runs the program from start-up to shutdown on the calling thread, which becomes runtime
// thread 1 (adoptThread/releaseThread), and returns the exit code.
//
// It uses the process-wide services as the caller installed them: the toolkit
// (tamberlo::setToolkit), the clock (os::setClock), the shell (os::setShell), the system
// directory (os::setSystemDirectory), the regional settings (os::setRegionalIntlSettings), the
// environment file and the current directory. It installs none of them itself. The date and
// time pictures are built from the desktop's regional settings and the environment file beside
// the program unless the caller built them first (runtime/datetime/RegionalPictures.h). The
// error manager and the INI store live for one call; one call at a time per process.
int runProgram();

} // namespace tamberlo::app
