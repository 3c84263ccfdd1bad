// Showing variables in controls, and reading entries back into them.

#include "runtime/window/ControlDisplay.h"

#include "runtime/window/EntryReader.h"
#include "runtime/window/PictureEntryReader.h"
#include "runtime/window/VariableDisplay.h"
#include "runtime/window/WindowModel.h"

namespace tamberlo {

using namespace detail;

namespace detail {

// Only a change reaches the toolkit, and control.shown is kept as the runtime's copy of the text,
// because readEntry reads the entry from control.shown and does not ask the toolkit.
void setShownLocked(Model& m, Window& window, Control& control, std::string text) {
    if (control.shown == text)
        return;
    control.shown = std::move(text);
    toolkitOf(m).setControlText(window.id, control.number, control.shown);
}

void setHiddenLocked(Model& m, Window& window, Control& control, bool hidden) {
    if (control.hidden == hidden)
        return;
    control.hidden = hidden;
    toolkitOf(m).setControlHidden(window.id, control.number, hidden);
}

void setDisabledLocked(Model& m, Window& window, Control& control, bool disabled) {
    if (control.disabled == disabled)
        return;
    control.disabled = disabled;
    toolkitOf(m).setControlDisabled(window.id, control.number, disabled);
}

void setCheckedLocked(Model& m, Window& window, Control& control, bool checked) {
    if (control.checked == checked)
        return;
    control.checked = checked;
    toolkitOf(m).setControlChecked(window.id, control.number, checked);
}

// A factory set through setEntryReaderFactory is used when there is one. Otherwise each new entry
// gets a reader that goes through its picture.
std::unique_ptr<EntryReader> makeEntryReader(Model& m) {
    return m.entryReaders ? m.entryReaders() : makePictureEntryReader();
}

void displayControl(Lock& lock, Window& window, Control& control) {
    Model& m = model();
    switch (control.type) {
    case ControlType::VariableString: {
        if (!control.use.bound())
            return;
        // The binding and picture are copied while the lock is held, because formatting runs with
        // the lock released and must not read the control's fields meanwhile.
        UseVariable use = control.use;
        std::string picture = control.text;
        lock.unlock();
        std::string shown = formatVariable(use, picture);
        lock.lock();
        setShownLocked(m, window, control, std::move(shown));
        return;
    }
    case ControlType::Entry: {
        // Text the user typed and has not left yet is read first rather than overwritten.
        if (control.entry.modified)
            readEntry(lock, window, control);
        // An entry with a reader is shown through reader->display, which also loads the reader's
        // own value. Without a reader the variable is formatted with its picture and trimmed.
        if (control.use.bound()) {
            UseVariable use = control.use;
            std::string picture = control.text;
            EntryReader* reader = control.entry.reader.get();
            lock.unlock();
            std::string shown = reader ? reader->display(use) : formatVariableTrimmed(use, picture);
            lock.lock();
            setShownLocked(m, window, control, std::move(shown));
        }
        // Both flags are set even when the entry is unbound. After this, readEntry returns
        // Unneeded until the user types into the entry again.
        control.entry.readFlag = true;
        control.entry.modified = false;
        return;
    }
    case ControlType::Option: {
        if (!control.use.bound())
            return;
        // The radios are those whose parent is this option. Their values are gathered under the
        // lock, compared unlocked, and checked under the lock again. For example, with the
        // variable holding B and radios valued A and B, the first is unchecked and the second is
        // checked.
        std::vector<std::pair<Control*, std::string>> radios;
        for (auto& child : window.controls)
            if (child->parent == control.number && child->type == ControlType::Radio)
                radios.emplace_back(child.get(), child->value);
        UseVariable use = control.use;
        std::vector<bool> chosen;
        lock.unlock();
        for (auto& [radio, value] : radios)
            chosen.push_back(variableEquals(use, value));
        lock.lock();
        for (std::size_t i = 0; i < radios.size(); ++i)
            setCheckedLocked(m, window, *radios[i].first, chosen[i]);
        return;
    }
    case ControlType::Check: {
        if (!control.use.bound())
            return;
        UseVariable use = control.use;
        lock.unlock();
        // The box is checked unless its variable equals "0" or is empty. This matches the "1" and
        // "0" that toggleCheck assigns.
        bool checked = !variableEquals(use, "0") && !variableEquals(use, "");
        lock.lock();
        setCheckedLocked(m, window, control, checked);
        return;
    }
    default:
        return;
    }
}

ReadOutcome readEntry(Lock& lock, Window& window, Control& control) {
    if (control.type != ControlType::Entry)
        return ReadOutcome::Unneeded;
    EntryState& entry = control.entry;
    // An entry with no reader, or one that is already read and not changed since, needs no
    // reading.
    if (!entry.reader || (!entry.modified && entry.readFlag))
        return ReadOutcome::Unneeded;
    std::string text = control.shown;
    UseVariable use = control.use;
    EntryReader* reader = entry.reader.get();
    lock.unlock();
    std::optional<std::string> shown = reader->read(text, use);
    lock.lock();
    if (!shown) {
        // Refused: the variable and the typed text stay; the text is read again next time.
        entry.rejectCode = 4;
        entry.readFlag = false;
        return ReadOutcome::Refused;
    }
    // Success clears the reject code and marks the entry read. Its text is then replaced with the
    // reader's own rendering of the value read.
    entry.rejectCode = 0;
    entry.readFlag = true;
    entry.modified = false;
    setShownLocked(model(), window, control, std::move(*shown));
    return ReadOutcome::Read;
}

bool updateFocusedEntry(Lock& lock, Window& window) {
    // When no control has the focus, the answer is true. Only a refused entry gives false.
    Control* focused = findControl(window, window.focus);
    return !focused || readEntry(lock, window, *focused) != ReadOutcome::Refused;
}

} // namespace detail

void setEntryReaderFactory(EntryReaderFactory factory) {
    Model& m = model();
    std::lock_guard lock(m.mutex);
    // The factory is stored under the model mutex. makeEntryReader reads it under the same mutex
    // when CreateControl makes an entry.
    m.entryReaders = factory;
}

} // namespace tamberlo
