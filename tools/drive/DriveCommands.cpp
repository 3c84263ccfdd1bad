/*
 * Turns each script command into an action on the running program or into a query of its screen,
 * clock or shell, and registers it in the command table. Every handler is wrapped so that it waits
 * for quiescence, runs its body, then waits again; a failed first wait throws before the body
 * runs. Window names resolve through the drive's current list, control names through controlNamed,
 * and numeric fields through the arguments' range-checked readers. A bad field therefore throws
 * CommandError before any input reaches the program. Actions answer "ok", queries their value,
 * some of them in brackets.
 */
#include "tools/drive/DriveCommands.h"

#include "runtime/picture/DateSerial.h"
#include "runtime/picture/TimeValue.h"
#include "runtime/window/Input.h"
#include "runtime/window/Inspection.h"
#include "runtime/window/Properties.h"
#include "runtime/window/PropertyNumbers.h"
#include "runtime/window/Quiescence.h"

#include <charconv>
#include <functional>
#include <optional>
#include <system_error>
#include <utility>

namespace tamberlo::drive {

namespace {

using console::CommandArguments;
using console::CommandError;
using toolkit::Key;
using toolkit::MouseAction;

// Control numbers as the runtime allows them for controls created at run time.
constexpr int lowestControl = -16384;
constexpr int highestControl = 16384;
// A day: enough for any timer test, and short enough that a script cannot hang the tool.
constexpr std::int64_t longestAdvance = 8640000;

// Looks the name up in the drive's windows at the moment of the call, so a window that has closed
// or has not yet opened is reported as missing.
std::uint32_t windowNamed(Drive& drive, const std::string& name) {
    if (auto id = drive.window(name))
        return *id;
    throw CommandError("no window " + name);
}

// A control counts as existing when its Type property reads back as non-empty text; control 0, the
// window itself, is taken as existing without asking.
bool controlExists(std::uint32_t window, int control) {
    return control == 0 || !getWindowProperty(window, control, PROP::Type).toText().empty();
}

// CTRL: "?LABEL" (any case) or "#N"; `windowItself` admits "#0", the window.
int controlNamed(std::uint32_t window, const std::string& name, bool windowItself = false) {
    // Both forms need the prefix and at least one more character, so "?" or "#" alone is
    // malformed.
    if (name.size() < 2 || (name.front() != '?' && name.front() != '#'))
        throw CommandError("bad control " + name + " (?LABEL or #N)");
    int number = 0;
    if (name.front() == '?') {
        // A label is resolved by controlNumber, which answers 0 when nothing matches; the whole
        // field, prefix included, is passed to it.
        number = controlNumber(window, name);
        if (number == 0)
            throw CommandError("no control " + name);
    } else {
        const char* first = name.data() + 1;
        const char* last = name.data() + name.size();
        // from_chars takes a leading minus but no plus, and end != last rejects trailing
        // characters: "#-5" gives -5, while "#+5" and "#19x" are malformed.
        const auto [end, error] = std::from_chars(first, last, number);
        if (error != std::errc{} || end != last || number < lowestControl ||
            number > highestControl)
            throw CommandError("bad control " + name);
        // Number 0 is the window itself, admitted only when the caller asks for it, which only
        // prop does.
        if (number == 0 && !windowItself)
            throw CommandError("no control " + name);
    }
    // Even a well-formed number must name a control that reports a type right now.
    if (!controlExists(window, number))
        throw CommandError("no control " + name);
    return number;
}

// Names are matched exactly, so "enter" is unknown.
Key keyNamed(const std::string& name) {
    if (name == "Enter")
        return Key::Enter;
    if (name == "Escape")
        return Key::Escape;
    if (name == "Tab")
        return Key::Tab;
    throw CommandError("unknown key " + name + " (Enter, Escape or Tab)");
}

MouseAction mouseActionNamed(const std::string& name) {
    static constexpr std::pair<const char*, MouseAction> actions[] = {
        {"in", MouseAction::In},
        {"out", MouseAction::Out},
        {"move", MouseAction::Move},
        {"down-left", MouseAction::DownLeft},
        {"up-left", MouseAction::UpLeft},
        {"down-right", MouseAction::DownRight},
        {"up-right", MouseAction::UpRight},
        {"down-middle", MouseAction::DownMiddle},
        {"up-middle", MouseAction::UpMiddle},
    };
    // Linear search with an exact, case-sensitive match against the table.
    for (const auto& [text, action] : actions)
        if (name == text)
            return action;
    throw CommandError("unknown mouse action " + name);
}

std::string bracketed(const std::string& text) {
    return "[" + text + "]";
}

// Expects serial and time already checked against the runtime's ranges. Time 0 becomes a default
// TimeOfDay, midnight, instead of going through timeOfDay; the last field takes hundredths times
// ten, so 37 hundredths give 370.
os::LocalDateTime localDateTime(std::int32_t serial, std::int32_t time) {
    const CalendarDate date = *calendarDate(serial);
    const TimeOfDay day = time == 0 ? TimeOfDay{} : *timeOfDay(time);
    return {date.year, date.month, date.day, day.hour, day.minute, day.second, day.hundredths * 10};
}

std::string boxLine(const toolkit::BoxData& box) {
    // Button ids are combined by OR, so a box with buttons 1 and 4 prints 5; the default button is
    // printed as its own number.
    std::int32_t buttons = 0;
    for (const toolkit::BoxButton& button : box.buttons)
        buttons |= button.id;
    return bracketed(box.caption) + " " + bracketed(box.text) + " " + std::to_string(buttons) +
           " " + std::to_string(box.defaultButton);
}

} // namespace

void registerDriveCommands(console::CommandTable& commands, Drive& drive) {
    using Arguments = const CommandArguments&;
    // Every command runs between two moments of quiescence.
    const auto add = [&commands, &drive](std::string name, std::size_t minFields,
                                         std::size_t maxFields,
                                         std::function<std::string(Arguments)> body) {
        // The first settle lets the body see a program at rest; the second lets the body's effects
        // finish before the answer, so the next command also starts from rest. When the first
        // settle fails, the body never runs and nothing changes.
        commands.add(std::move(name), minFields, maxFields,
                     [&drive, body = std::move(body)](Arguments arguments) {
                         if (!drive.settle())
                             throw CommandError("the program does not settle");
                         std::string line = body(arguments);
                         if (!drive.settle())
                             throw CommandError("the program does not settle");
                         return line;
                     });
    };
    // An action on a control of a named window.
    const auto onControl = [&drive](Arguments arguments, bool windowItself = false) {
        const std::uint32_t window = windowNamed(drive, arguments.text(0));
        return std::pair{window, controlNamed(window, arguments.text(1), windowItself)};
    };

    add("clock", 2, 2, [&drive](Arguments arguments) {
        // Both fields are range-checked by integer() before use, so localDateTime only sees
        // serials and time values within the runtime's ranges; the clock is set but not moved on.
        const auto serial =
            static_cast<std::int32_t>(arguments.integer(0, firstDateSerial, lastDateSerial));
        const auto time = static_cast<std::int32_t>(arguments.integer(1, 0, lastTimeValue));
        drive.clock().setLocalTime(localDateTime(serial, time));
        return std::string("ok");
    });
    add("advance", 1, 1, [&drive](Arguments arguments) {
        // A false from advanceClock means the program did not settle, and it is answered like a
        // failed wait.
        if (!advanceClock(drive.clock(), arguments.integer(0, 0, longestAdvance)))
            throw CommandError("the program does not settle");
        return std::string("ok");
    });
    add("type", 3, 3, [onControl](Arguments arguments) {
        const auto [window, control] = onControl(arguments);
        // The text is the third field, passed on as it stands.
        windowInput().userTypes(window, control, arguments.text(2));
        return std::string("ok");
    });
    add("focus", 2, 2, [onControl](Arguments arguments) {
        const auto [window, control] = onControl(arguments);
        windowInput().userFocuses(window, control);
        return std::string("ok");
    });
    add("press", 2, 2, [onControl](Arguments arguments) {
        const auto [window, control] = onControl(arguments);
        windowInput().userPresses(window, control);
        return std::string("ok");
    });
    add("key", 2, 2, [&drive](Arguments arguments) {
        const std::uint32_t window = windowNamed(drive, arguments.text(0));
        // A key goes to the window rather than to a control, so no CTRL field is read.
        windowInput().userKey(window, keyNamed(arguments.text(1)));
        return std::string("ok");
    });
    add("mouse", 3, 3, [onControl](Arguments arguments) {
        const auto [window, control] = onControl(arguments);
        windowInput().userMouse(window, control, mouseActionNamed(arguments.text(2)));
        return std::string("ok");
    });
    add("close", 1, 1, [&drive](Arguments arguments) {
        windowInput().userCloses(windowNamed(drive, arguments.text(0)));
        return std::string("ok");
    });
    add("show", 2, 2, [&drive, onControl](Arguments arguments) {
        const auto [window, control] = onControl(arguments);
        // The brackets make leading and trailing spaces, and an empty text, visible.
        return bracketed(drive.screen().text(window, control));
    });
    add("visible", 2, 2, [&drive, onControl](Arguments arguments) {
        const auto [window, control] = onControl(arguments);
        return std::string(drive.screen().visible(window, control) ? "1" : "0");
    });
    add("prop", 3, 3, [onControl](Arguments arguments) {
        // Passing true lets "#0" address the window's own properties; the property number is
        // checked to 0..65535, and its value is printed without brackets.
        const auto [window, control] = onControl(arguments, true);
        const auto property = static_cast<int>(arguments.integer(2, 0, 65535));
        return getWindowProperty(window, control, property).toText();
    });
    add("status", 1, 1, [&drive](Arguments arguments) {
        // Status sections always belong to the window named frame; when no frame is open, the
        // command fails with "no window".
        const std::uint32_t frame = windowNamed(drive, "frame");
        const auto section = static_cast<int>(arguments.integer(0, 1, 255));
        const auto data = drive.screen().window(frame);
        // Sections count from 1 and may not exceed the number of widths: with three widths, 3 is
        // accepted and 4 refused. When the window has no data, every section is refused.
        if (!data || static_cast<std::size_t>(section) > data->statusWidths.size())
            throw CommandError("no status section " + arguments.text(0));
        return bracketed(drive.screen().statusText(frame, section));
    });
    add("windows", 0, 0, [&drive](Arguments) {
        // Names are joined by single spaces; with no open windows the answer is an empty line, not
        // "none".
        std::string line;
        for (const NamedWindow& window : drive.windows())
            line += (line.empty() ? "" : " ") + window.name;
        return line;
    });
    add("box", 0, 0, [&drive](Arguments) {
        // Once the program has ended the screen is not asked, so a box left over prints none.
        const auto box = drive.ended() ? std::nullopt : drive.screen().box();
        return box ? boxLine(*box) : std::string("none");
    });
    add("answer", 1, 1, [&drive](Arguments arguments) {
        const auto box = drive.ended() ? std::nullopt : drive.screen().box();
        if (!box)
            throw CommandError("no box on screen");
        const auto id = static_cast<std::int32_t>(arguments.integer(0, 1, 0x7FFFFFFF));
        bool listed = false;
        // The id must be one of the box's buttons, although a box that lists no buttons accepts
        // any id from 1 up.
        for (const toolkit::BoxButton& button : box->buttons)
            listed = listed || button.id == id;
        if (!listed && !box->buttons.empty())
            throw CommandError("the box has no button " + arguments.text(0));
        windowInput().userAnswersBox(box->id, id);
        return std::string("ok");
    });
    add("urls", 0, 0, [&drive](Arguments) {
        std::string line;
        // An empty list prints none, so this answer is never blank.
        for (const std::string& address : drive.shell().take())
            line += (line.empty() ? "" : " ") + address;
        return line.empty() ? std::string("none") : line;
    });
    add("drag", 0, 0, [](Arguments) {
        // Read from the process-wide desktop settings at the time of the command; an unreadable
        // value is an error rather than 0.
        const std::optional<bool> on = os::desktopSettings().dragFullWindows();
        if (!on)
            throw CommandError("the setting cannot be read");
        return std::string(*on ? "1" : "0");
    });
    add("beeps", 0, 0, [&drive](Arguments) { return std::to_string(drive.screen().beeps()); });
}

} // namespace tamberlo::drive
