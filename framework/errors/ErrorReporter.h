#pragma once

#include "framework/ProcedureNames.h"
#include "framework/Severity.h"
#include "framework/errors/ButtonSet.h"
#include "framework/errors/ErrorStatus.h"
#include "framework/errors/ErrorTableEntry.h"
#include "framework/errors/HistoryEntry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tamberlo {

class ErrorLogInterface;
class RuntimeErrorSource;
class TextErrorLog;

// The error manager: the one place where the framework and the program report problems and ask
// the questions that belong to a known situation, by error id. Each id names an entry of the
// error table (title, message with placeholders, severity, category). Raise copies the entry
// into the calling thread's ErrorStatus, fills the placeholders and acts on the severity:
// nothing, a Yes/No question, a notice, or a fatal message after which the program halts with
// exit code 0. Every presented message may also go to the log and the history.
//
// One object serves all threads. CRITSECT, a recursive lock, guards the table, the history, the
// procedure names and the settings; it is never held while anything is displayed, so another
// thread can raise while a message is on screen. The current error lives in each thread's own
// ErrorStatus and needs no lock.
//
// Life: construct → Start → Raise, AskById, Push/PopProcedureName from any thread → destroy
// (which runs Shutdown). Until Start, nothing is captured from the runtime and the table is
// empty.
//
// The fields are public as the controller's are; outside the error manager, touch the guarded
// ones only through the accessors, which take the lock.
class ErrorReporter : public ProcedureNameRegistry {
public:
    // The id that addresses the default category in AssignCategory and CategoryOf.
    static constexpr std::uint16_t DefaultCategoryId = 65535;
    // The expanded message and the history text are cut to these lengths.
    static constexpr std::size_t MessageLength = 1999;
    static constexpr std::string_view StopSuffix = "  Press OK to end this application";

    std::string DEFAULTCATEGORY;
    std::unique_ptr<std::vector<ErrorTableEntry>> ERRORS;
    ErrorLogInterface* ERRORLOG = nullptr;
    std::unique_ptr<std::vector<HistoryEntry>> HISTORY;
    std::unique_ptr<std::vector<ProcedureNameEntry>> PROCNAMES;
    std::unique_ptr<TextErrorLog> STDERRORLOG;
    std::uint8_t SILENT = 0;
    std::uint8_t LOGERRORS = 0;
    std::int32_t HISTORYTHRESHOLD = 0; // 0 no history, > 0 at most this many, < 0 no limit
    std::int32_t HISTORYVIEWLEVEL = 0;
    std::uint8_t HISTORYRESETONVIEW = 0;
    std::recursive_mutex CRITSECT;
    ErrorStatusStore* STATUS = nullptr;
    std::int16_t MSGSTYLE = 0;

    ErrorReporter();
    ErrorReporter(const ErrorReporter&) = delete;
    ErrorReporter& operator=(const ErrorReporter&) = delete;

    // Runs Shutdown.
    ~ErrorReporter() override;
    // Appends an entry; message and title are referenced, not copied, and must outlive it. No
    // check for an existing id: the newest entry of an id hides the older ones.
    virtual void DefineError(std::int32_t id, std::string_view message, std::string_view title,
                             Severity severity, std::string_view category = {});
    // Appends every whole entry of a packed table (layout in ErrorTable.h) in stored order; the
    // entries refer into `table`, which must outlive them. A truncated table, a length past the
    // end or a count larger than the entries present loads the whole entries before the fault
    // and ignores the rest; nothing is read outside `table`. Returns the number loaded.
    virtual std::size_t LoadErrorTable(std::span<const std::uint8_t> table);
    // Appends the record Present prepared to HISTORY.
    virtual void AppendHistory();
    // Shows a copy of the history in the message window; returns the button pressed.
    virtual ButtonSet ShowHistory(std::string_view caption, std::int32_t icon, ButtonSet buttons,
                                  ButtonSet defaultButton);
    // Logs (LOGERRORS), records history (HISTORYTHRESHOLD != 0) and, unless SILENT, displays
    // one message: as the history window while history is on (only for messages of the current
    // error's severity HISTORYVIEWLEVEL), else in the system message box. Returns the button
    // pressed, or `defaultButton` when nothing was displayed.
    virtual ButtonSet Present(std::string_view text, std::string_view caption,
                              std::string_view icon, ButtonSet buttons, ButtonSet defaultButton,
                              std::int32_t style);
    virtual ButtonSet SystemMessageBox(std::string_view text, std::string_view caption,
                                       std::string_view icon, ButtonSet buttons,
                                       ButtonSet defaultButton, std::int32_t style);
    // Removes the newest entry with the id, if any.
    virtual void ForgetError(std::int32_t id);
    // ERRORLOG = log; creates the lists that do not exist and appends the built-in table (each
    // time it runs).
    virtual void AttachLog(ErrorLogInterface* log);
    virtual Severity OnNone();
    // Presents the message with StopSuffix, then halts (Halt.h) with the title. Never returns.
    virtual Severity OnStop();
    virtual Severity OnNotice();
    virtual Severity OnOther();
    virtual Severity OnInternal();
    // SeverityNone for Yes, SeverityDeclined otherwise.
    virtual Severity OnAsk();
    // The history in the message window, captioned "Errors History", with OK (default) and Help.
    virtual void ShowHistoryList();

    // Takes the per-thread status store, sets up (default category "Qda", history off, view
    // level 3, the own log attached, the built-in table loaded), registers itself as the keeper
    // of procedure names, and connects the runtime's fatal fault to the halt.
    void Start(ErrorStatusStore& statusStore);
    // Disposes the table, history, procedure names and own log (closing its file), and
    // disconnects what Start connected.
    void Shutdown();

    // Reports error `id` on the calling thread and acts on its severity (see the class). An id
    // not in the table yields an empty current error of severity 0: nothing is shown.
    Severity Raise(std::int32_t id);
    // Shows entry `id` as a question with the caller's buttons; neither logs nor records
    // history and ignores the entry's severity. With SILENT set, returns `defaultButton` at once.
    ButtonSet AskById(std::int32_t id, ButtonSet buttons, ButtonSet defaultButton);

    void PushProcedureName(std::string_view name) override;
    // Withdraws the calling thread's newest name unless that name is empty.
    void PopProcedureName() override;
    std::string CurrentProcedureName() override;

    void AssignCategory(std::int32_t id, std::string_view category);
    std::string CategoryOf(std::int32_t id);
    // Looks from `startPosition` (1-based; 0 = the last entry) back to the first entry and
    // copies the first whose id matches. SeverityNone when found, SeverityNotice when not.
    Severity FindError(std::int32_t id, ErrorTableEntry& destination,
                       std::size_t startPosition = 0);
    // Makes entry `id` the calling thread's current error (empty when absent) and remembers the
    // previous id.
    void LoadCurrentError(std::int32_t id);
    // Saves the runtime's current error codes and texts into the calling thread's status
    // (texts without trailing spaces, cut to 254). Nothing before Start.
    void CaptureRuntimeError();
    // The current message with its placeholders filled, at most MessageLength characters.
    std::string ExpandMessage();

    // Where CaptureRuntimeError reads from; nullptr restores "no error".
    void SetRuntimeErrorSource(RuntimeErrorSource* source);

    std::int32_t HistoryThreshold();
    void SetHistoryThreshold(std::int32_t threshold);
    std::int32_t HistoryViewLevel();
    void SetHistoryViewLevel(std::int32_t level);
    bool HistoryResetOnView();
    void SetHistoryResetOnView(bool reset);
    std::string DefaultCategory();
    void SetDefaultCategory(std::string_view category);
    bool Silent();
    void SetSilent(bool silent);
    bool LogErrors();
    void SetLogErrors(bool log);
    void ClearHistory();
    // A copy of the history, oldest first.
    std::vector<HistoryEntry> HistorySnapshot();
    // A copy of the table, in the order entries were added.
    std::vector<ErrorTableEntry> TableSnapshot();

    // The calling thread's current error.
    std::int32_t CurrentErrorId();
    std::string CurrentErrorTitle();
    Severity CurrentErrorFatality();

private:
    ErrorStatus& status();
    HistoryEntry m_preparedHistory;
    RuntimeErrorSource* m_runtimeErrors = nullptr;
    bool m_faultConnected = false;
    void (*m_previousFaultHandler)(const char*) = nullptr;
};

// Fills every occurrence of `placeholder` in `buffer` (found without regard to case) with
// `value`, cutting the buffer to `limit` characters after each replacement. Nothing happens when
// placeholder and value are equal without regard to case. Ends even when the value contains the
// placeholder: the search goes on after the inserted value.
void ReplaceAll(std::string& buffer, std::string_view placeholder, std::string_view value,
                std::size_t limit = ErrorReporter::MessageLength);

} // namespace tamberlo
