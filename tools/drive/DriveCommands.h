#pragma once

#include "tools/console/CommandTable.h"
#include "tools/drive/Drive.h"

// tamberlo-drive's commands. Every command first waits until the program is quiescent, acts,
// waits again and then answers its one line:
//
// | command                     | does / prints                                                 |
// |-----------------------------|---------------------------------------------------------------|
// | clock SERIAL TIME           | sets TODAY and CLOCK; the clock stands still from then on      |
// | advance HUNDREDTHS          | moves the clock on; timers that fall due fire in order         |
// | type WIN CTRL TEXT          | clicks into CTRL and replaces its text by TEXT                 |
// | focus WIN CTRL              | moves the focus to CTRL                                        |
// | press WIN CTRL              | clicks CTRL (button, radio button, menu item)                  |
// | key WIN KEY                 | Enter, Escape or Tab in WIN                                    |
// | mouse WIN CTRL ACTION       | in, out, move, down-left, up-left, down-right, up-right,       |
// |                             | down-middle, up-middle                                         |
// | close WIN                   | the window's own close command                                 |
// | show WIN CTRL               | [text] the control shows now                                   |
// | visible WIN CTRL            | 1 or 0                                                         |
// | prop WIN CTRL NUMBER        | the property's value as text (CTRL #0 is the window)           |
// | status N                    | [text] of the frame's status-bar section N                     |
// | windows                     | the open windows' names, separated by spaces                   |
// | box                         | none, or [caption] [text] BUTTONS DEFAULT of the box on screen |
// | answer BUTTON               | presses that button (its ButtonSet bit) in the box on screen   |
// | urls                        | the addresses handed to the shell since the last urls, or none |
// | drag                        | the desktop's full-window dragging setting, 0 or 1             |
// | beeps                       | how many beeps have sounded                                    |
//
// Actions print "ok". WIN is a name of WindowNames.h; CTRL a label ("?SALES_AMOUNT", any case)
// or a number ("#19", "#-5"). A command that names no open window or no existing control, or
// whose fields are malformed, prints "error <reason>" and changes nothing. TIME is a time value
// (1 + hundredths of a second since midnight; 0 also stands for midnight).

namespace tamberlo::drive {

void registerDriveCommands(console::CommandTable& commands, Drive& drive);

} // namespace tamberlo::drive
