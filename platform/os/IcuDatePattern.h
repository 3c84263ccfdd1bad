#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tamberlo::os {

// ICU's date patterns without a weekday for a POSIX locale name such as "de_DE.UTF-8", in UTF-8,
// the most spelled out first: the long date ("d. MMMM y"), the medium ("d. MMM y") and the
// numeric one ("d.M.y"). A locale ICU does not know gets ICU's root patterns; none without a
// name. POSIX has no long date of its own.
std::vector<std::string> icuDatePatterns(std::string_view posixLocale);

} // namespace tamberlo::os
