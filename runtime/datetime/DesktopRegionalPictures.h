#pragma once

// The program's own build of the date and time tables. Apart from RegionalPictures.h so that
// code which builds from a source of its own does not pull in the desktop's profile and locale
// readers.

namespace tamberlo {

// buildRegionalPictures (RegionalPictures.h) from the desktop's regional settings and the
// environment file beside the program.
void buildRegionalPictures();

} // namespace tamberlo
