/*
 * Supplies the no-argument build from the desktop's regional settings and the environment file
 * named after the running program.
 */
#include "runtime/datetime/DesktopRegionalPictures.h"

#include "platform/os/IntlSettings.h"
#include "platform/os/ProgramFile.h"
#include "runtime/datetime/EnvironmentFile.h"
#include "runtime/datetime/RegionalPictures.h"

namespace tamberlo {

void buildRegionalPictures() {
    buildRegionalPictures(os::desktopIntlSettings(), environmentFileOf(os::programFileName()));
}

} // namespace tamberlo
