// The environment file reader on arbitrary bytes: every line is read or skipped, the name tables
// keep their bounds, and dates and times print through whatever names result, in UTF-8, one
// character for each position of the picture.

#include "base/Utf8Characters.h"
#include "runtime/datetime/EnvironmentFile.h"
#include "runtime/datetime/RegionalPictures.h"
#include "runtime/picture/DatePicture.h"
#include "runtime/picture/TimePicture.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tamberlo;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    readEnvironmentEntries(text, [](std::string_view name, std::string_view value) {
        if (name.size() > environmentNameLimit || value.size() > environmentValueLimit)
            std::abort();
        environmentItems(value);
    });

    MonthNames names = MonthNames::builtIn();
    applyEnvironment(text, names, "vm", "nm");
    DateTimeTables tables;
    char out[maxFormattedLength];
    auto check = [&](const CompiledPicture& picture, std::size_t written) {
        std::string_view shown(out, written);
        if (!base::isValidUtf8(shown) || base::utf8CharacterCount(shown) != picture.length)
            std::abort();
    };
    for (const char* rest : {"4", "3", "7"}) {
        CompiledPicture picture;
        compileDate(rest, picture, tables);
        for (std::string_view serial : {"76624", "73116", "76597", "0"})
            check(picture, fillDate(picture, serial, static_cast<int>(serial.size()), names, out));
    }
    CompiledPicture time;
    compileTime("6", time, tables);
    for (std::string_view value : {"5430901", "42001"})
        check(time, fillTime(time, value, static_cast<int>(value.size()), names, out));
    return 0;
}
