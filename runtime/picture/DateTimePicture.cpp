/*
 * Forwards date and time compiling and filling to the date and time modules, passing them the
 * tables in force at the moment of the call. Compiling reads the whole table set, while filling
 * reads only its name tables. A later publication of tables therefore affects every later call.
 */
#include "runtime/picture/DateTimePicture.h"

#include "runtime/picture/DatePicture.h"
#include "runtime/picture/DateTimeTables.h"
#include "runtime/picture/TimePicture.h"

namespace tamberlo {

bool compileDatePicture(std::string_view rest, CompiledPicture& picture) {
    // The regional templates read here are copied into `picture`, so changing the tables later
    // leaves a compiled picture as it is.
    return compileDate(rest, picture, dateTimeTables());
}

bool compileTimePicture(std::string_view rest, CompiledPicture& picture) {
    return compileTime(rest, picture, dateTimeTables());
}

std::size_t fillDatePicture(const CompiledPicture& picture, std::string_view digits,
                            int pointPosition, char* out) {
    // Only the names are needed when filling, because the layout is already in `picture`.
    return fillDate(picture, digits, pointPosition, dateTimeTables().names, out);
}

std::size_t fillTimePicture(const CompiledPicture& picture, std::string_view digits,
                            int pointPosition, char* out) {
    return fillTime(picture, digits, pointPosition, dateTimeTables().names, out);
}

} // namespace tamberlo
