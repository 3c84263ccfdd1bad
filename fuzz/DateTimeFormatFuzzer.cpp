// Arbitrary regional date formats and date/time picture texts: templates stay within their
// widths in characters, every picture that compiles fills exactly its length, and a format of
// UTF-8 text gives UTF-8 text, no character split.

#include "base/Utf8Characters.h"
#include "runtime/datetime/RegionalPictures.h"
#include "runtime/datetime/RegionalSettings.h"
#include "runtime/datetime/RegionalTemplates.h"
#include "runtime/picture/DatePicture.h"
#include "runtime/picture/TimePicture.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace tamberlo;

// The characters a template shows: its positions' fills, a UTF-8 separator counting once.
std::size_t characters(const CompiledPicture& picture) {
    std::string fills;
    for (int i = 0; i < picture.length; ++i)
        fills += picture.positions[i].fill;
    return base::utf8CharacterCount(fills);
}

void checkFill(const CompiledPicture& picture, const MonthNames& names, bool utf8) {
    char out[maxFormattedLength];
    for (std::string_view value : {"76624", "4", "2994626", "0", "5430901", "99999999999999"}) {
        auto point = static_cast<int>(value.size());
        std::size_t written = picture.kind == PictureKind::Time
                                  ? fillTime(picture, value, point, names, out)
                                  : fillDate(picture, value, point, names, out);
        if (written != picture.length || (utf8 && !base::isValidUtf8({out, written})))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The formats take the first 255 bytes, which may end inside a character.
    const bool utf8 = base::isValidUtf8(text) && base::isValidUtf8(text.substr(0, 255));
    DateTimeTables tables;
    tables.shortDate = shortDateTemplate(text.substr(0, 255));
    tables.longDate = longDateTemplate(text.substr(0, 255));
    RegionalSettings settings;
    settings.sTime = base::firstUtf8Characters(text, 1);
    settings.iTime = size % 2;
    settings.iTLzero = size % 3 == 0;
    tables.shortTime = timeTemplate(settings, false);
    tables.longTime = timeTemplate(settings, true);
    if (characters(tables.shortDate) > shortDateCapacity ||
        characters(tables.longDate) > longDateCapacity ||
        characters(tables.shortTime) > shortTimeCapacity ||
        characters(tables.longTime) > longTimeCapacity)
        std::abort();
    checkFill(tables.shortDate, tables.names, utf8);
    checkFill(tables.longDate, tables.names, utf8);
    checkFill(tables.longTime, tables.names, utf8);

    // The same bytes as the text of a picture after its kind letter.
    CompiledPicture picture;
    if (compileDate(text, picture, tables))
        checkFill(picture, tables.names, utf8);
    if (compileTime(text, picture, tables))
        checkFill(picture, tables.names, utf8);
    return 0;
}
