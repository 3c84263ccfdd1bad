#pragma once

#include "runtime/window/WindowModel.h"

// Internal to the window runtime: what a control shows, and reading entries (ControlDisplay.cpp).
// Owner thread; may release the lock meanwhile.

namespace tamberlo::detail {

// Brings the focused entry's variable up to date without an event; false when it was refused.
bool updateFocusedEntry(Lock& lock, Window& window);
enum class ReadOutcome : std::uint8_t { Unneeded, Read, Refused };
// Reads an entry whose text was modified or not yet read.
ReadOutcome readEntry(Lock& lock, Window& window, Control& control);
// Shows the variable of a value control again (for an entry: replaces its text).
void displayControl(Lock& lock, Window& window, Control& control);
// Each changes the control's state and tells the toolkit, only when the state differs.
void setShownLocked(Model& m, Window& window, Control& control, std::string text);
void setHiddenLocked(Model& m, Window& window, Control& control, bool hidden);
void setDisabledLocked(Model& m, Window& window, Control& control, bool disabled);
void setCheckedLocked(Model& m, Window& window, Control& control, bool checked);
std::unique_ptr<EntryReader> makeEntryReader(Model& m);

} // namespace tamberlo::detail
