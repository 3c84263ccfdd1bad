/*
 * Implements the error manager, which keeps a table of entries keyed by the low 16 bits of an id,
 * filled by DefineError, packed tables and the built-in table. Raise captures the runtime's error
 * into the calling thread's ErrorStatus, copies the matching entry there as the current error, and
 * dispatches on its severity to the On* handlers. Those handlers expand the placeholders and call
 * Present, which logs, records history and then shows either the history window or the system box.
 * CRITSECT guards the shared lists and settings and is released before anything is displayed.
 * Start wires in the status store, own log and fault handler; Shutdown undoes that and runs from
 * the destructor.
 */
#include "framework/errors/ErrorReporter.h"

#include "base/AsciiCompare.h"
#include "base/TrimBlanks.h"
#include "framework/errors/ErrorLogInterface.h"
#include "framework/errors/ErrorTable.h"
#include "framework/errors/Halt.h"
#include "framework/errors/HistoryListComponent.h"
#include "framework/errors/MessagePresenter.h"
#include "framework/errors/MessageWindow.h"
#include "framework/errors/RuntimeErrorSource.h"
#include "framework/errors/SystemMessageBox.h"
#include "framework/errors/TextErrorLog.h"
#include "runtime/datetime/TodayAndClock.h"
#include "runtime/decimal/RuntimeFault.h"
#include "runtime/picture/Format.h"
#include "runtime/window/Threads.h"

#include <algorithm>

namespace tamberlo {

using Lock = std::lock_guard<std::recursive_mutex>;

namespace {

// True for an empty text and for one of spaces only, since trailing blanks are removed first.
bool blank(std::string_view text) {
    return base::trimTrailingBlanks(text).empty();
}

// Trims first, then cuts to StatusTextLength (254), so a 300-character text padded with spaces
// keeps its first 254 real characters.
std::string statusText(std::string_view text) {
    return std::string(base::trimTrailingBlanks(text).substr(0, StatusTextLength));
}

// Only the low 16 bits identify an entry: 70000 becomes 4464, and -1 becomes 65535, which is
// DefaultCategoryId.
std::uint16_t tableId(std::int32_t id) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(id) & 0xFFFF);
}

// The runtime's fatal faults end the program through the same halt as a fatal error.
void haltOnFault(const char* reason) {
    // A null reason becomes an empty title so Halt always gets a valid text.
    Halt(0, reason ? reason : "");
}

} // namespace

void ReplaceAll(std::string& buffer, std::string_view placeholder, std::string_view value,
                std::size_t limit) {
    // An empty placeholder would match everywhere, and a value equal to it without regard to case
    // would change nothing, so both return at once.
    if (placeholder.empty() || base::equalsIgnoringAsciiCase(placeholder, value))
        return;
    // The search goes on after the value just inserted, never inside it: a value that contains
    // its own placeholder (a file named "%File.dat") is inserted once and the loop still ends,
    // since every pass moves the search start forward through a buffer of bounded length.
    std::size_t from = 0;
    while (from <= buffer.size()) {
        std::size_t at = base::findIgnoringAsciiCase(buffer, placeholder, from);
        if (at == std::string::npos)
            return;
        // When the buffer is cut below `at + value.size()`, the next pass finds `from` past the
        // end and the loop ends.
        buffer.replace(at, placeholder.size(), value);
        if (buffer.size() > limit)
            buffer.resize(limit);
        from = at + value.size();
    }
}

ErrorReporter::ErrorReporter() = default;

ErrorReporter::~ErrorReporter() {
    Shutdown();
}

void ErrorReporter::DefineError(std::int32_t id, std::string_view message, std::string_view title,
                                Severity severity, std::string_view category) {
    // The table may be touched by several threads, so even the lazy creation happens under the
    // lock.
    Lock lock(CRITSECT);
    if (!ERRORS)
        ERRORS = std::make_unique<std::vector<ErrorTableEntry>>();
    ERRORS->push_back({tableId(id), message, title, severity, std::string(category)});
}

std::size_t ErrorReporter::LoadErrorTable(std::span<const std::uint8_t> table) {
    Lock lock(CRITSECT);
    if (!ERRORS)
        ERRORS = std::make_unique<std::vector<ErrorTableEntry>>();
    if (table.size() < 2)
        return 0;
    // The first two bytes are the entry count, little-endian: bytes 03 01 give 259.
    const std::size_t count = table[0] | (table[1] << 8);
    const auto* chars = reinterpret_cast<const char*>(table.data());
    std::size_t at = 2;
    // A text at `at`: its length byte and that many characters, when all of it lies in the
    // table; moves `at` past it.
    auto text = [&](std::string_view& out) {
        // `at` never exceeds the table size, so the subtraction below cannot wrap.
        if (at >= table.size())
            return false;
        std::size_t length = table[at];
        // Example: in a 10-byte table with `at` = 8, one character follows the length byte, so a
        // length of 2 is rejected.
        if (length > table.size() - at - 1)
            return false;
        out = std::string_view(chars + at + 1, length);
        at += 1 + length;
        return true;
    };
    std::size_t loaded = 0;
    for (; loaded < count; ++loaded) {
        // Each entry starts with a 2-byte id and a fatality byte; fewer than 3 bytes left means a
        // truncated entry.
        if (table.size() - at < 3)
            break;
        ErrorTableEntry entry;
        entry.ID = table[at] | (table[at + 1] << 8);
        entry.FATALITY = table[at + 2];
        at += 3;
        // The title comes before the message; an entry whose texts do not fit is dropped and
        // loading stops.
        if (!text(entry.TITLE) || !text(entry.MESSAGE))
            break;
        ERRORS->push_back(std::move(entry));
    }
    return loaded;
}

void ErrorReporter::AppendHistory() {
    Lock lock(CRITSECT);
    if (!HISTORY)
        HISTORY = std::make_unique<std::vector<HistoryEntry>>();
    // Pushes whatever Present last prepared into m_preparedHistory, so it must follow that
    // preparation.
    HISTORY->push_back(m_preparedHistory);
}

ButtonSet ErrorReporter::ShowHistory(std::string_view caption, std::int32_t icon, ButtonSet buttons,
                                     ButtonSet defaultButton) {
    MessagePresenter presenter;
    presenter.Prepare(messageWindow(), this, caption, icon, buttons, defaultButton, 0);
    // The window shows a copy, so other threads can add to or clear HISTORY while it is open
    // without affecting the list on screen.
    std::vector<HistoryEntry> copy = HistorySnapshot();
    HistoryListComponent list;
    list.ERR = this;
    // The list points at locals that live until Execute returns, which is why they are not kept
    // beyond this call.
    list.HISTORY = &copy;
    list.WIN = &messageWindow();
    presenter.HISTORYHANDLER = &list;
    presenter.Execute();
    return presenter.MSGRVAL;
}

ButtonSet ErrorReporter::Present(std::string_view text, std::string_view caption,
                                 std::string_view icon, ButtonSet buttons, ButtonSet defaultButton,
                                 std::int32_t style) {
    ButtonSet result = defaultButton;
    {
        Lock lock(CRITSECT);
        // Logging happens under the lock so lines from different threads do not interleave.
        if (LOGERRORS && ERRORLOG) {
            std::string line = FORMAT(TODAY(), "D17") + "@" + FORMAT(CLOCK(), "T8") + " --> ";
            line += text;
            // Each step runs whatever the one before returned; no failure reaches the user.
            ERRORLOG->OpenLog(false);
            ERRORLOG->WriteLine(line);
            ERRORLOG->CloseLog(false);
        }
    }
    std::int32_t threshold;
    std::int32_t viewLevel;
    bool silent;
    bool resetOnView;
    {
        Lock lock(CRITSECT);
        // The settings are read into locals here so the display further down runs without
        // CRITSECT.
        threshold = HISTORYTHRESHOLD;
        if (threshold != 0) {
            if (!HISTORY)
                HISTORY = std::make_unique<std::vector<HistoryEntry>>();
            // Oldest entries go first: with a threshold of 3 and 3 entries, one is erased and the
            // new one makes 3 again; a negative threshold skips trimming.
            if (threshold > 0)
                while (HISTORY->size() >= static_cast<std::size_t>(threshold))
                    HISTORY->erase(HISTORY->begin());
            std::int32_t id = CurrentErrorId();
            // The history keeps the text as presented, cut to HistoryEntry::TextLength, together
            // with the id and category of the current error.
            m_preparedHistory.TXT = std::string(text.substr(0, HistoryEntry::TextLength));
            m_preparedHistory.ID = static_cast<std::int16_t>(tableId(id));
            m_preparedHistory.CATEGORY = CategoryOf(id);
            AppendHistory();
        }
        silent = SILENT != 0;
        viewLevel = HISTORYVIEWLEVEL;
        resetOnView = HISTORYRESETONVIEW != 0;
    }
    if (silent)
        return result;
    // While history is on, a message whose severity is not the view level is only recorded and
    // returns `defaultButton` without any display.
    if (threshold != 0) {
        if (CurrentErrorFatality() == viewLevel) {
            result = ShowHistory(caption, iconNumber(icon), buttons, defaultButton);
            if (resetOnView)
                ClearHistory();
        }
        return result;
    }
    return SystemMessageBox(text, caption, icon, buttons, defaultButton, style);
}

ButtonSet ErrorReporter::SystemMessageBox(std::string_view text, std::string_view caption,
                                          std::string_view icon, ButtonSet buttons,
                                          ButtonSet defaultButton, std::int32_t style) {
    return showSystemMessageBox(text, caption, icon, buttons, defaultButton, style);
}

void ErrorReporter::ForgetError(std::int32_t id) {
    Lock lock(CRITSECT);
    if (!ERRORS)
        return;
    // The search runs backwards so the newest entry of the id is removed; `std::next(it).base()`
    // is the forward iterator to the element `it` refers to.
    for (auto it = ERRORS->rbegin(); it != ERRORS->rend(); ++it)
        if (it->ID == tableId(id)) {
            ERRORS->erase(std::next(it).base());
            return;
        }
}

void ErrorReporter::AttachLog(ErrorLogInterface* log) {
    Lock lock(CRITSECT);
    ERRORLOG = log;
    if (!ERRORS)
        ERRORS = std::make_unique<std::vector<ErrorTableEntry>>();
    // Appends the built-in table on every call, so calling it twice without a reset adds a second
    // copy whose entries hide the first.
    LoadErrorTable(builtInErrorTable());
    if (!PROCNAMES)
        PROCNAMES = std::make_unique<std::vector<ProcedureNameEntry>>();
    if (!HISTORY)
        HISTORY = std::make_unique<std::vector<HistoryEntry>>();
}

Severity ErrorReporter::OnNone() {
    return SeverityNone;
}

Severity ErrorReporter::OnStop() {
    // Title and text are taken before the halt so the message reflects the current error.
    std::string title = CurrentErrorTitle();
    std::string text = ExpandMessage();
    text += StopSuffix;
    std::int16_t style;
    {
        Lock lock(CRITSECT);
        style = MSGSTYLE;
    }
    Present(text, title, IconWarning, ButtonOk, ButtonOk, style);
    // The message is presented before the halt, so the user sees it (unless SILENT) before the
    // program ends.
    Halt(0, title);
}

Severity ErrorReporter::OnNotice() {
    std::int16_t style;
    {
        Lock lock(CRITSECT);
        style = MSGSTYLE;
    }
    // The log and history see the expanded text, not the raw entry message.
    Present(ExpandMessage(), CurrentErrorTitle(), IconWarning, ButtonOk, ButtonOk, style);
    return SeverityNotice;
}

Severity ErrorReporter::OnOther() {
    return OnInternal();
}

Severity ErrorReporter::OnInternal() {
    return OnStop();
}

Severity ErrorReporter::OnAsk() {
    std::int16_t style;
    {
        Lock lock(CRITSECT);
        style = MSGSTYLE;
    }
    // Yes + No is 6; Yes is the default and is also what comes back when SILENT suppresses the
    // display.
    ButtonSet answer = Present(ExpandMessage(), CurrentErrorTitle(), IconQuestion,
                               ButtonYes + ButtonNo, ButtonYes, style);
    return answer == ButtonYes ? SeverityNone : SeverityDeclined;
}

void ErrorReporter::ShowHistoryList() {
    ShowHistory("Errors History", 0, ButtonOk + ButtonHelp, ButtonOk);
}

void ErrorReporter::Start(ErrorStatusStore& statusStore) {
    {
        Lock lock(CRITSECT);
        STATUS = &statusStore;
        // Only the first Start resets the lists and settings; a second Start just swaps the status
        // store and keeps the table and history.
        if (!STDERRORLOG) {
            STDERRORLOG = std::make_unique<TextErrorLog>();
            // The default category lives outside ERRORS, so setting it before ERRORS is reset
            // keeps it.
            AssignCategory(DefaultCategoryId, "Qda");
            ERRORS.reset();
            PROCNAMES.reset();
            HISTORY.reset();
            HISTORYTHRESHOLD = 0;
            HISTORYVIEWLEVEL = SeverityStop;
            HISTORYRESETONVIEW = 0;
            AttachLog(STDERRORLOG.get());
        }
        if (!m_faultConnected) {
            // The previous handler is saved once so that Shutdown can restore it.
            m_previousFaultHandler = setRuntimeFaultHandler(&haltOnFault);
            m_faultConnected = true;
        }
    }
    // Registered outside the lock, after setup is complete.
    setProcedureNames(this);
}

void ErrorReporter::Shutdown() {
    // Unregistering comes first, so no caller reaches the procedure-name lists while they are
    // being destroyed.
    if (&procedureNames() == this)
        setProcedureNames(nullptr);
    Lock lock(CRITSECT);
    ERRORS.reset();
    HISTORY.reset();
    PROCNAMES.reset();
    // A log attached by the caller stays attached; only the own log is detached, before it is
    // destroyed, so ERRORLOG never points at a freed object.
    if (ERRORLOG == STDERRORLOG.get())
        ERRORLOG = nullptr;
    STDERRORLOG.reset();
    if (m_faultConnected) {
        setRuntimeFaultHandler(m_previousFaultHandler);
        m_faultConnected = false;
    }
}

Severity ErrorReporter::Raise(std::int32_t id) {
    // The runtime's error is saved before the entry is loaded, so the placeholders quote the error
    // that led to this Raise.
    CaptureRuntimeError();
    LoadCurrentError(id);
    switch (CurrentErrorFatality()) {
    case SeverityNone:
        return OnNone();
    case SeverityAsk:
    case SeverityDeclined:
        return OnAsk();
    case SeverityInternal:
        return OnInternal();
    case SeverityStop:
        return OnStop();
    case SeverityNotice:
        // Returns SeverityNotice whatever an override of OnNotice returns.
        OnNotice();
        return SeverityNotice;
    default:
        // Any severity not listed ends in OnInternal and so, unless overridden, in OnStop.
        return OnOther();
    }
}

ButtonSet ErrorReporter::AskById(std::int32_t id, ButtonSet buttons, ButtonSet defaultButton) {
    std::int16_t style;
    {
        Lock lock(CRITSECT);
        if (SILENT)
            return defaultButton;
        style = MSGSTYLE;
    }
    // No CaptureRuntimeError here: the error-code placeholders quote what the last Raise captured
    // on this thread.
    LoadCurrentError(id);
    return SystemMessageBox(ExpandMessage(), CurrentErrorTitle(), IconQuestion, buttons,
                            defaultButton, style);
}

void ErrorReporter::PushProcedureName(std::string_view name) {
    Lock lock(CRITSECT);
    if (!PROCNAMES)
        PROCNAMES = std::make_unique<std::vector<ProcedureNameEntry>>();
    // Names are kept per thread number, so nested procedures on different threads do not mix.
    addProcedureName(*PROCNAMES, ThreadNumber(), name);
}

void ErrorReporter::PopProcedureName() {
    Lock lock(CRITSECT);
    if (PROCNAMES)
        withdrawProcedureName(*PROCNAMES, ThreadNumber());
}

std::string ErrorReporter::CurrentProcedureName() {
    Lock lock(CRITSECT);
    return PROCNAMES ? newestProcedureName(*PROCNAMES, ThreadNumber()) : std::string();
}

void ErrorReporter::AssignCategory(std::int32_t id, std::string_view category) {
    Lock lock(CRITSECT);
    // The default category is stored apart from the table; any id whose low 16 bits are 65535
    // addresses it.
    if (tableId(id) == DefaultCategoryId) {
        DEFAULTCATEGORY = std::string(category);
        return;
    }
    if (!ERRORS)
        return;
    // Only the newest entry of the id gets the category, matching the entry that FindError and
    // LoadCurrentError pick.
    for (auto it = ERRORS->rbegin(); it != ERRORS->rend(); ++it)
        if (it->ID == tableId(id)) {
            it->CATEGORY = std::string(category);
            return;
        }
}

std::string ErrorReporter::CategoryOf(std::int32_t id) {
    Lock lock(CRITSECT);
    if (tableId(id) != DefaultCategoryId && ERRORS)
        for (auto it = ERRORS->rbegin(); it != ERRORS->rend(); ++it)
            if (it->ID == tableId(id)) {
                // A blank category on the newest matching entry falls back to the default; older
                // entries of the same id are not consulted.
                if (!blank(it->CATEGORY))
                    return it->CATEGORY;
                break;
            }
    return DEFAULTCATEGORY;
}

Severity ErrorReporter::FindError(std::int32_t id, ErrorTableEntry& destination,
                                  std::size_t startPosition) {
    Lock lock(CRITSECT);
    if (!ERRORS)
        return SeverityNotice;
    // Example: with 5 entries, a startPosition of 3 examines indices 2, 1 and 0, and a
    // startPosition of 9 is clamped to 5.
    std::size_t from =
        startPosition == 0 ? ERRORS->size() : std::min(startPosition, ERRORS->size());
    for (std::size_t i = from; i > 0; --i)
        if ((*ERRORS)[i - 1].ID == tableId(id)) {
            destination = (*ERRORS)[i - 1];
            return SeverityNone;
        }
    return SeverityNotice;
}

void ErrorReporter::LoadCurrentError(std::int32_t id) {
    ErrorStatus& current = status();
    // The id being replaced becomes the previous one, so %Previous quotes the error raised before
    // this one.
    current.PREVERRORID = current.ERRORBUFFER.ID;
    ErrorTableEntry found;
    // The result is ignored: when the id is absent, `found` stays a default-constructed entry and
    // becomes the current error.
    FindError(id, found, 0);
    current.ERRORBUFFER.ID = found.ID;
    current.ERRORBUFFER.MESSAGE = std::string(found.MESSAGE);
    current.ERRORBUFFER.TITLE = std::string(found.TITLE);
    current.ERRORBUFFER.FATALITY = found.FATALITY;
    current.ERRORBUFFER.CATEGORY = found.CATEGORY;
}

void ErrorReporter::CaptureRuntimeError() {
    ErrorStatusStore* store;
    RuntimeErrorSource* source;
    {
        Lock lock(CRITSECT);
        // The pointers are copied under the lock and the source is read outside it.
        store = STATUS;
        source = m_runtimeErrors;
    }
    if (!store)
        return;
    // A missing source is read as the fixed no-error source, so the saved fields are always
    // rewritten.
    if (!source)
        source = &noRuntimeError();
    ErrorStatus& current = store->Current();
    current.SAVEERRORCODE = source->errorCode();
    current.SAVEERROR = statusText(source->errorText());
    current.SAVEFILEERRORCODE = statusText(source->fileErrorCode());
    current.SAVEFILEERROR = statusText(source->fileError());
}

std::string ErrorReporter::ExpandMessage() {
    // Works on a copy of the status, so the replacements below do not depend on later changes to
    // the thread's fields.
    const ErrorStatus current = status();
    std::string buffer = current.ERRORBUFFER.MESSAGE.substr(0, MessageLength);
    const std::string code = std::to_string(current.SAVEERRORCODE);
    // For file-system and trigger errors, %ErrorText quotes the file error and its code instead of
    // the runtime error.
    const bool fileError =
        current.SAVEERRORCODE == FileSystemErrorCode || current.SAVEERRORCODE == TriggerErrorCode;
    const std::string errorText =
        fileError ? current.SAVEFILEERROR + " (" + current.SAVEFILEERRORCODE + ")"
                  : current.SAVEERROR + " (" + code + ")";
    // Longer placeholders first, so that they win over their prefixes.
    ReplaceAll(buffer, "%FileErrorCode", current.SAVEFILEERRORCODE);
    ReplaceAll(buffer, "%FileError", current.SAVEFILEERROR);
    ReplaceAll(buffer, "%File", current.FILENAME);
    ReplaceAll(buffer, "%Key", current.KEYNAME);
    ReplaceAll(buffer, "%ErrorCode", code);
    ReplaceAll(buffer, "%ErrorText", errorText);
    ReplaceAll(buffer, "%Error", current.SAVEERROR);
    ReplaceAll(buffer, "%Message", current.MESSAGETEXT);
    ReplaceAll(buffer, "%Field", current.FIELDNAME);
    ReplaceAll(buffer, "%Procedure", CurrentProcedureName());
    ReplaceAll(buffer, "%Category", current.ERRORBUFFER.CATEGORY);
    // The previous entry is looked up only when the message asks for it, since the lookup scans
    // the table under the lock.
    if (buffer.find("%Previous") != std::string::npos) {
        ErrorTableEntry previous;
        std::string value;
        if (FindError(current.PREVERRORID, previous, 0) == SeverityNone)
            value = std::string(previous.MESSAGE);
        ReplaceAll(buffer, "%Previous", value);
    }
    return buffer;
}

void ErrorReporter::SetRuntimeErrorSource(RuntimeErrorSource* source) {
    Lock lock(CRITSECT);
    m_runtimeErrors = source;
}

std::int32_t ErrorReporter::HistoryThreshold() {
    Lock lock(CRITSECT);
    return HISTORYTHRESHOLD;
}

void ErrorReporter::SetHistoryThreshold(std::int32_t threshold) {
    Lock lock(CRITSECT);
    HISTORYTHRESHOLD = threshold;
}

std::int32_t ErrorReporter::HistoryViewLevel() {
    Lock lock(CRITSECT);
    return HISTORYVIEWLEVEL;
}

void ErrorReporter::SetHistoryViewLevel(std::int32_t level) {
    Lock lock(CRITSECT);
    HISTORYVIEWLEVEL = level;
}

bool ErrorReporter::HistoryResetOnView() {
    Lock lock(CRITSECT);
    return HISTORYRESETONVIEW != 0;
}

void ErrorReporter::SetHistoryResetOnView(bool reset) {
    Lock lock(CRITSECT);
    HISTORYRESETONVIEW = reset ? 1 : 0;
}

std::string ErrorReporter::DefaultCategory() {
    Lock lock(CRITSECT);
    return DEFAULTCATEGORY;
}

void ErrorReporter::SetDefaultCategory(std::string_view category) {
    // Goes through AssignCategory so the default category is always set under the same lock and
    // rule.
    AssignCategory(DefaultCategoryId, category);
}

bool ErrorReporter::Silent() {
    Lock lock(CRITSECT);
    return SILENT != 0;
}

void ErrorReporter::SetSilent(bool silent) {
    Lock lock(CRITSECT);
    SILENT = silent ? 1 : 0;
}

bool ErrorReporter::LogErrors() {
    Lock lock(CRITSECT);
    return LOGERRORS != 0;
}

void ErrorReporter::SetLogErrors(bool log) {
    Lock lock(CRITSECT);
    LOGERRORS = log ? 1 : 0;
}

void ErrorReporter::ClearHistory() {
    Lock lock(CRITSECT);
    if (HISTORY)
        HISTORY->clear();
}

std::vector<HistoryEntry> ErrorReporter::HistorySnapshot() {
    Lock lock(CRITSECT);
    // Returns a copy so the caller can walk it without holding CRITSECT.
    return HISTORY ? *HISTORY : std::vector<HistoryEntry>();
}

std::vector<ErrorTableEntry> ErrorReporter::TableSnapshot() {
    Lock lock(CRITSECT);
    return ERRORS ? *ERRORS : std::vector<ErrorTableEntry>();
}

std::int32_t ErrorReporter::CurrentErrorId() {
    return status().ERRORBUFFER.ID;
}

std::string ErrorReporter::CurrentErrorTitle() {
    return status().ERRORBUFFER.TITLE;
}

Severity ErrorReporter::CurrentErrorFatality() {
    return status().ERRORBUFFER.FATALITY;
}

ErrorStatus& ErrorReporter::status() {
    ErrorStatusStore* store;
    {
        Lock lock(CRITSECT);
        store = STATUS;
    }
    // Before Start, or after a null store, the program-wide per-thread store is used, so a current
    // error always has somewhere to live.
    return store ? store->Current() : threadErrorStatuses().Current();
}

} // namespace tamberlo
