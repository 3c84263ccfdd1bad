/*
 * Runs one window's life and routes its events. Execute calls SetUp, which creates the component
 * and button lists, then runs the event loop, then calls TearDown; TearDown tears components down,
 * restores saved file state and marks the controller DEAD. OnEvent offers each event first to the
 * window-level handlers, then the event-specific ones, the field handler and each component in CL,
 * and finally refreshes when a component asks for it. Record requests pass through REQUEST and
 * ORIGINALREQUEST to the PRIMARY record manager once Completed arrives. SetUpProcedure and
 * TearDownProcedure wrap this with the thread's procedure name and pending-request globals.
 */
#include "framework/WindowController.h"

#include "framework/ControllerGlobals.h"
#include "framework/ProcedureNames.h"
#include "framework/ProgramErrors.h"
#include "framework/ToolbarDispatcher.h"
#include "framework/WindowComponent.h"
#include "runtime/window/Controls.h"
#include "runtime/window/EventLoop.h"
#include "runtime/window/Events.h"
#include "runtime/window/Properties.h"
#include "runtime/window/VariableDisplay.h"
#include "runtime/window/Window.h"

namespace tamberlo {

namespace {

// The accepted control number that restores the focused field from its history.
constexpr std::int32_t restoreFromHistoryControl = 3012;

// Record requests.
constexpr std::uint8_t insertRecord = 1;
constexpr std::uint8_t changeRecord = 2;
constexpr std::uint8_t deleteRecord = 3;
constexpr std::uint8_t viewRecord = 6;
constexpr std::uint8_t saveAndContinue = 7;

// Calls `action` on each component in list order until it returns true; true when one did.
// Indexes rather than iterators: a component may add another to the list while it is called.
template <typename Action>
bool anyComponent(ComponentQueue* list, Action action) {
    // A null list, such as before SetUp or after TearDown, counts as no component answering.
    if (list)
        for (std::size_t i = 0; i < list->size(); ++i)
            if (WINDOWCOMPONENT* component = (*list)[i].component; component && action(*component))
                return true;
    return false;
}

template <typename Action>
void forEachComponent(ComponentQueue* list, Action action) {
    // Returning false from every call makes anyComponent visit the whole list.
    anyComponent(list, [&](WINDOWCOMPONENT& component) {
        action(component);
        return false;
    });
}

LoopAnswer answerFor(Severity result) {
    // Stop leaves the event loop and Notice skips the default handling; every other result carries
    // on.
    if (result == SeverityStop)
        return LoopAnswer::Leave;
    if (result == SeverityNotice)
        return LoopAnswer::SkipDefault;
    return LoopAnswer::CarryOn;
}

// The record operation of a completed form; when it succeeds the form closes as completed.
Severity completeRecord(WindowController& controller, Severity (RecordManager::*operation)()) {
    // With no record manager, nothing happens and the form stays open.
    if (!controller.PRIMARY)
        return SeverityNone;
    Severity result = (controller.PRIMARY->*operation)();
    if (result == SeverityNone)
        controller.CloseWithResponse(ResponseCompleted);
    return result;
}

bool blank(const std::array<char, 1024>& text) {
    // Spaces count as blank because the constructor and each RunEventLoop fill the buffer with
    // spaces; a buffer nobody wrote to therefore reads as blank.
    for (char c : text)
        if (c != ' ' && c != '\0')
            return false;
    return true;
}

} // namespace

WindowController::WindowController() {
    LASTINSERTEDPOSITION.fill(' ');
}

WindowController::~WindowController() = default;

void WindowController::RunEventLoop() {
    // After TearDown, a controller never enters its loop again.
    if (DEAD)
        return;
    // Clearing this on every run means OnCloseRequest only sees an insert made during this run.
    LASTINSERTEDPOSITION.fill(' ');
    EventLoop(MYWINDOW, [this] { return answerFor(OnEvent()); });
}

Severity WindowController::SetUp() {
    // REQUEST changes to saveAndContinue during a save, so the form's own request is kept here for
    // OnCompleted and RequestCompletion.
    ORIGINALREQUEST = REQUEST;
    CL = std::make_unique<ComponentQueue>();
    BUTTONS = std::make_unique<ButtonQueue>();
    // The runtime has no expression evaluator, so there is no name-binding scope to open.
    int key = PendingKeyCode();
    // A pending key code of 2 or 130 is cleared here; any other code stays pending.
    if (key == 2 || key == 130)
        SetPendingKeyCode(0);
    INSERTACTION = 2;
    DELETEACTION = 2;
    CHANGEACTION = 2;
    CANCELACTION = 3;
    AUTOTOOLBAR = 1;
    AUTOREFRESH = 1;
    OWNERWINDOW = nullptr;
    return SeverityNone;
}

Severity WindowController::TearDown() {
    // Returns Notice when already torn down or never set up, so a second call changes nothing and
    // TearDownProcedure pops no second name.
    if (DEAD || !CL)
        return SeverityNotice;
    // Each entry is removed before its component is torn down, so every component is torn down
    // once, in list order.
    while (!CL->empty()) {
        ComponentEntry entry = CL->front();
        CL->pop_front();
        if (entry.component)
            entry.component->TearDown();
    }
    CL.reset();
    BUTTONS.reset();
    HISTORY.reset();
    // Saved file states are restored first, then the record manager restores its files.
    if (FILES)
        for (SavedFileState* file : *FILES)
            if (file)
                file->Restore();
    if (PRIMARY)
        PRIMARY->RestoreFiles();
    if (TOOLBAR)
        TOOLBAR->ToolbarTearDown();
    RESIZE.reset();
    DEAD = 1;
    return SeverityNone;
}

void WindowController::OnFirstOpen() {
    if (TRANSLATOR)
        TRANSLATOR->TranslateWindow(MYWINDOW);
    Refresh(0);
    // Bit 1 marks that first-open work is done; bit 2 is used by the Sized handling.
    INITED |= 1;
}

void WindowController::AttachWindow(Window* window, Window* owner) {
    MYWINDOW = window;
    // A null owner keeps the owner already set; SetUp sets it to nullptr.
    if (owner)
        OWNERWINDOW = owner;
    OpenWindow(window, OWNERWINDOW);
    OPENED = 1;
}

void WindowController::PrimeNewRecord() {}

Severity WindowController::PrepareRecordRequest() {
    return PRIMARY ? PRIMARY->PrepareRequest(REQUEST) : SeverityNone;
}

void WindowController::Refresh(std::uint8_t force) {
    // While the window's AcceptAll property is nonzero, no refresh is done.
    if (GetProperty(0, PROP::AcceptAll).toLong() != 0)
        return;
    // A reset that LoseFocus set is added once and then consumed; for example, Refresh(0) after a
    // focus loss with RESETONGAINFOCUS resets components with force 1.
    force = static_cast<std::uint8_t>(force + FORCEDRESET);
    FORCEDRESET = 0;
    // A record-browsing component resets the same way; no window here has one.
    forEachComponent(CL.get(), [&](WINDOWCOMPONENT& component) { component.Reset(force); });
    forEachComponent(CL.get(), [](WINDOWCOMPONENT& component) { component.Redisplay(); });
    tamberlo::Redisplay(0);
}

void WindowController::RestoreFromHistory(std::int32_t control) {
    if (!HISTORY)
        return;
    // Only the first history entry for the control is applied.
    for (const FieldHistoryEntry& entry : *HISTORY)
        if (entry.control == control) {
            assignVariable(entry.variable, entry.value);
            tamberlo::Redisplay(control);
            return;
        }
}

std::uint8_t WindowController::Execute() {
    // TearDown runs even when SetUp failed; a response left at 0 is reported as cancelled.
    if (SetUp() == SeverityNone)
        RunEventLoop();
    TearDown();
    return RESPONSE != 0 ? RESPONSE : ResponseCancelled;
}

std::uint8_t WindowController::CancelledResponse() {
    return ResponseCancelled;
}

void WindowController::InstallAlerts() {
    forEachComponent(CL.get(), [](WINDOWCOMPONENT& component) { component.RegisterAlerts(); });
    // Each field that has a history gets HISTORYKEY as an alert key, so that key press arrives as
    // an AlertKey event.
    if (HISTORY)
        for (const FieldHistoryEntry& entry : *HISTORY)
            SetProperty(entry.control, PROP::Alrt, HISTORYKEY, 255);
}

void WindowController::CloseWithResponse(std::uint8_t response) {
    RESPONSE = response;
    // The close is posted to the controller's own window when it has one, otherwise to the current
    // window.
    if (MYWINDOW)
        postWindowEvent(MYWINDOW, EVENT::CloseWindow);
    else
        PostEvent(EVENT::CloseWindow);
    // Cancelling a form that has a toolbar also clears the thread's pending VCR request.
    if (response == ResponseCancelled && TOOLBAR && VCRREQUEST)
        *VCRREQUEST = 0;
}

Severity WindowController::OnAccepted() {
    std::int32_t accepted = AcceptedControl();
    // The toolbar sees every accepted control first; the history-restore control only works when a
    // toolbar is attached.
    if (TOOLBAR) {
        TOOLBAR->ToolbarForward(VCRREQUEST, *this);
        if (accepted == restoreFromHistoryControl)
            RestoreFromHistory(FocusedControl());
    }
    // A button registered with an action closes the form with that action as the response; Notice
    // skips the default handling.
    if (BUTTONS)
        for (const ButtonEntry& button : *BUTTONS)
            if (button.control == accepted) {
                CloseWithResponse(button.action);
                return SeverityNotice;
            }
    if (OKCONTROL != 0 && OKCONTROL == accepted)
        RequestCompletion();
    // Saving is refused in view mode. Otherwise REQUEST becomes saveAndContinue and
    // BEFORESAVEREQUEST keeps the old request, which SaveInsert or SaveChange puts back after the
    // Completed event.
    if (SAVECONTROL != 0 && SAVECONTROL == accepted) {
        if (REQUEST == viewRecord)
            return SeverityNotice;
        BEFORESAVEREQUEST = REQUEST;
        REQUEST = saveAndContinue;
        RequestCompletion();
    }
    // Cancel buttons are disabled after any accept that did not close the form or get refused
    // above.
    DisableCancelButtons();
    return SeverityNone;
}

Severity WindowController::OnCompleted() {
    // Each history value is captured from its variable before the record operation runs.
    if (HISTORY)
        for (FieldHistoryEntry& entry : *HISTORY)
            entry.value = formatVariable(entry.variable, {});
    switch (REQUEST) {
    case insertRecord:
        return CompleteInsert();
    case changeRecord:
        return CompleteChange();
    case deleteRecord:
        return CompleteDelete();
    case saveAndContinue:
        // The operation of a save depends on the form's own request; for any other request the
        // save does nothing.
        if (ORIGINALREQUEST == insertRecord)
            return SaveInsert();
        if (ORIGINALREQUEST == changeRecord)
            return SaveChange();
        return SeverityNone;
    case viewRecord:
        Refresh(1);
        return SeverityNone;
    default:
        return SeverityNone;
    }
}

Severity WindowController::OnCloseRequest() {
    // An already completed form closes as it is, as does a form with no record manager.
    if (RESPONSE == ResponseCompleted)
        return SeverityNone;
    if (!PRIMARY)
        return SeverityNone;
    // A record inserted during the form's life counts as its completion.
    if (!blank(LASTINSERTEDPOSITION))
        RESPONSE = ResponseCompleted;
    return SeverityNone;
}

Severity WindowController::OnEvent() {
    int event = CurrentEvent();
    int control = EventControl();
    Severity result = SeverityNone;
    // Window-level events are handled only when no control is involved; any non-None result ends
    // handling there.
    if (control == 0) {
        result = OnWindowEvent();
        if (result != SeverityNone)
            return result;
    }
    switch (event) {
    case EVENT::Sized:
        PostEvent(EVENT::ForResizers);
        break;
    case EVENT::Accepted:
        result = OnAccepted();
        break;
    case EVENT::Rejected:
        result = OnRejected();
        break;
    case EVENT::Selected:
        result = OnSelected();
        break;
    case EVENT::NewSelection:
        result = OnNewSelection();
        break;
    case EVENT::AlertKey:
        // The alert counts only when the pending key is the history key; other alert keys pass on.
        if (HISTORYKEY != 0 && HISTORYKEY == PendingKeyCode())
            RestoreFromHistory(FocusedControl());
        break;
    default:
        break;
    }
    if (result != SeverityNone)
        return result;
    // Field events are handled only for events that name a control.
    if (control != 0) {
        result = OnFieldEvent();
        if (result != SeverityNone)
            return result;
    }
    // Components get the event in list order until one returns something other than None, and that
    // result is returned.
    if (anyComponent(CL.get(), [&](WINDOWCOMPONENT& component) {
            result = component.HandleCurrentEvent();
            return result != SeverityNone;
        }))
        return result;
    // One refresh covers every component that asks for it, and only when AUTOREFRESH is set.
    if (AUTOREFRESH &&
        anyComponent(CL.get(), [](WINDOWCOMPONENT& component) { return component.NeedsRefresh(); }))
        Refresh(0);
    return SeverityNone;
}

Severity WindowController::OnFieldEvent() {
    return SeverityNone;
}

Severity WindowController::OnNewSelection() {
    std::int32_t control = EventControl();
    // Only a new selection in a sheet control refreshes the window and retargets the toolbar.
    if (GetProperty(control, PROP::Type).toLong() == static_cast<int>(ControlType::Sheet)) {
        Refresh(0);
        if (AUTOTOOLBAR && TOOLBAR)
            TOOLBAR->ToolbarSelectTarget(0);
    }
    return SeverityNone;
}

Severity WindowController::OnNotify(std::int32_t, std::int32_t, std::int32_t) {
    return SeverityNone;
}

Severity WindowController::OnRejected() {
    Beep();
    std::int32_t control = EventControl();
    tamberlo::Redisplay(control);
    SelectControl(control);
    return SeverityNone;
}

Severity WindowController::OnSelected() {
    return SeverityNone;
}

Severity WindowController::OnWindowEvent() {
    switch (CurrentEvent()) {
    case EVENT::OpenWindow:
        // The first OpenWindow does the first-open work unless a GainFocus already did it.
        if (!(INITED & 1))
            OnFirstOpen();
        if (FIRSTFIELD != 0)
            SelectControl(FIRSTFIELD);
        return SeverityNone;
    case EVENT::Notify: {
        std::int32_t code = 0;
        std::int32_t thread = 0;
        std::int32_t parameter = 0;
        if (CurrentNotification(code, thread, parameter))
            return OnNotify(code, thread, parameter);
        return SeverityNone;
    }
    case EVENT::LoseFocus:
        // The next Refresh then passes a forced reset to the components.
        if (RESETONGAINFOCUS)
            FORCEDRESET = 1;
        return SeverityNone;
    case EVENT::GainFocus:
        // A GainFocus before first-open has been done does the first-open work instead of a
        // refresh.
        if (INITED & 1)
            Refresh(0);
        else
            OnFirstOpen();
        return SeverityNone;
    case EVENT::Sized:
        // The first one, which may follow the opening at once, does not refresh.
        if (INITED & 2)
            Refresh(0);
        else
            INITED |= 2;
        return SeverityNone;
    case EVENT::Completed:
        return OnCompleted();
    case EVENT::CloseWindow:
    case EVENT::CloseDown:
        return OnCloseRequest();
    default:
        return SeverityNone;
    }
}

void WindowController::UpdateComponents() {
    forEachComponent(CL.get(), [](WINDOWCOMPONENT& component) { component.Update(); });
}

void WindowController::EnableControl(std::int32_t control, std::uint8_t enable) {
    if (control == 0)
        return;
    if (enable)
        EnableControls(control);
    else
        DisableControls(control);
}

Severity WindowController::CompleteInsert() {
    return completeRecord(*this, &RecordManager::Insert);
}

Severity WindowController::CompleteChange() {
    return completeRecord(*this, &RecordManager::Change);
}

Severity WindowController::CompleteDelete() {
    return completeRecord(*this, &RecordManager::Delete);
}

Severity WindowController::SaveChange() {
    if (!PRIMARY)
        return SeverityNone;
    Severity result = PRIMARY->Change();
    REQUEST = BEFORESAVEREQUEST; // the form stays open for more changes
    return result;
}

Severity WindowController::SaveInsert() {
    if (!PRIMARY)
        return SeverityNone;
    Severity result = PRIMARY->Insert();
    REQUEST = BEFORESAVEREQUEST;
    return result;
}

void WindowController::AddComponent(WINDOWCOMPONENT& component) {
    // Ignored while there is no component list, that is, before SetUp and after TearDown.
    if (CL)
        CL->push_back({ordinaryComponent, &component});
}

void WindowController::AttachToolbar(ToolbarDispatcher* toolbar) {
    TOOLBAR = toolbar;
    if (TOOLBAR)
        TOOLBAR->ToolbarSetUp();
}

void WindowController::RequestCompletion() {
    // Insert and change forms post no Completed event here; they only select control 0. A view
    // form also posts Completed unless batch processing is on. Any other request posts Completed,
    // or only selects control 0 under batch processing.
    if (ORIGINALREQUEST == insertRecord || ORIGINALREQUEST == changeRecord ||
        ORIGINALREQUEST == viewRecord) {
        if (ORIGINALREQUEST == viewRecord && !BATCHPROCESSING)
            PostEvent(EVENT::Completed);
        SelectControl(0);
        return;
    }
    if (!BATCHPROCESSING)
        PostEvent(EVENT::Completed);
    else
        SelectControl(0);
}

void WindowController::EnableCancelButtons() {
    // Only buttons whose action is the cancelled response are affected, and only when
    // DISABLECANCELBUTTON is set.
    if (DISABLECANCELBUTTON && BUTTONS)
        for (const ButtonEntry& button : *BUTTONS)
            if (button.action == ResponseCancelled)
                EnableControl(button.control, 1);
}

void WindowController::DisableCancelButtons() {
    if (DISABLECANCELBUTTON && BUTTONS)
        for (const ButtonEntry& button : *BUTTONS)
            if (button.action == ResponseCancelled)
                EnableControl(button.control, 0);
}

Severity WindowController::SetUpProcedure(std::string_view procedureName,
                                          ToolbarDispatcher* toolbar) {
    // Pushed before anything else; TearDownProcedure pops it only when TearDown succeeds.
    procedureNames().PushProcedureName(procedureName);
    // Read before SetUp, because SetUp copies REQUEST into ORIGINALREQUEST; the pending request
    // and the last response are cleared once the controller has taken them.
    REQUEST = *ThreadInstance(PendingRequest);
    // The qualified call runs this class's SetUp even when a derived class overrides it.
    Severity result = WindowController::SetUp();
    if (result != SeverityNone)
        return result;
    FIRSTFIELD = 1;
    VCRREQUEST = ThreadInstance(PendingVcrRequest);
    // Whatever the current error manager is, possibly nullptr if start-up has not set one yet.
    ERRORS = programErrors();
    AttachToolbar(toolbar);
    *ThreadInstance(PendingRequest) = 0;
    *ThreadInstance(LastResponse) = 0;
    return SeverityNone;
}

Severity WindowController::TearDownProcedure() {
    // The qualified call runs this class's TearDown even when a derived class overrides it.
    Severity result = WindowController::TearDown();
    if (result == SeverityNone)
        procedureNames().PopProcedureName();
    return result;
}

} // namespace tamberlo
