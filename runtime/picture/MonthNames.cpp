/*
 * Builds the built-in English tables. Each text is cut to its FixedText capacity as it is
 * assigned.
 */
#include "runtime/picture/MonthNames.h"

namespace tamberlo {

MonthNames MonthNames::builtIn() {
    static constexpr std::string_view names[12] = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
    MonthNames tables;
    for (int i = 0; i < 12; ++i) {
        tables.months[i].assign(names[i]);
        // The full name is passed on purpose: FixedText<3> keeps only three characters, so
        // "September" becomes "Sep".
        tables.abbreviations[i].assign(names[i]); // the first three letters
    }
    tables.amText.assign("AM");
    tables.pmText.assign("PM");
    return tables;
}

} // namespace tamberlo
