#pragma once

// Internal to the window runtime: the model every runtime function works on. One lock guards
// all of it (windows, controls, queues, thread states); a window's structure is changed only
// by the thread that owns it, while the lock is held. Procedure code, entry readers and the
// formatting of variables run with the lock released.

#include "platform/toolkit/InputSink.h"
#include "platform/toolkit/Toolkit.h"
#include "runtime/decimal/UseVariable.h"
#include "runtime/window/EntryReader.h"
#include "runtime/window/PropertyValue.h"
#include "runtime/window/Threads.h"
#include "runtime/window/WindowDescription.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <utility>
#include <vector>

namespace tamberlo {

class Window;
class ListSource;

namespace detail {

using Lock = std::unique_lock<std::mutex>;

struct Notification {
    std::int32_t code = 0;
    std::int32_t thread = 0;
    std::int32_t parameter = 0;
};

enum class InputKind : std::uint8_t { Type, Focus, Press, Menu, Mouse, Key, Resize };

// One entry of a window's queue: an event for the procedure, or a user action that the owning
// thread carries out (and that may give rise to events).
struct Message {
    bool input = false;
    int code = 0; // event code
    int control = 0;
    Notification notification;
    std::uint64_t shutdownToken = 0; // an EVENT:CloseDown the frame waits on
    InputKind inputKind = InputKind::Focus;
    std::string text;
    toolkit::MouseAction mouse = toolkit::MouseAction::Move;
    toolkit::Key key = toolkit::Key::Tab;
    int x = 0;
    int y = 0;
};

struct EntryState {
    std::unique_ptr<EntryReader> reader;
    bool modified = false;
    bool readFlag = true;
    int rejectCode = 0;
};

struct Control {
    int number = 0;
    ControlType type = ControlType::Prompt;
    int parent = 0;
    std::string label;
    std::string text;  // the Text property: caption, or the picture of a value control
    std::string shown; // what the control shows now
    std::string value; // a radio button's value
    UseVariable use;
    toolkit::Rect rect;
    bool naturalWidth = false;
    bool naturalHeight = false;
    bool hidden = false;
    bool disabled = false;
    bool checked = false;
    toolkit::ControlStyle style;
    int standardAction = 0;
    std::int64_t useProperty = 0;
    std::map<int, std::int64_t> alerts;
    std::map<std::pair<int, int>, PropertyValue> other; // properties the runtime only keeps
    EntryState entry;
    ListSource* listSource = nullptr; // a list's rows, when it holds none itself
    bool mouseInside = false;
    bool mouseMoved = false;
    int mouseX = 0;
    int mouseY = 0;
};

struct RuntimeThread;

enum class WindowState : std::uint8_t { Declared, Open, Closed };

} // namespace detail

class Window {
public:
    std::uint32_t id = 0;
    WindowKind kind = WindowKind::Plain;
    WindowDescription description;
    detail::WindowState state = detail::WindowState::Declared;
    detail::RuntimeThread* owner = nullptr;
    std::string title;
    toolkit::Rect rect;
    toolkit::Rect restored; // the place a maximised child window returns to
    bool maximized = false;
    std::string icon;
    // Controls in their order (description order; created ones where they were placed).
    std::vector<std::unique_ptr<detail::Control>> controls;
    std::vector<std::string> status;
    int focus = 0;
    bool acceptAll = false;
    std::size_t acceptNext = 0;
    std::deque<detail::Message> queue;
    std::int64_t timer = 0;        // hundredths; 0 = none
    std::int64_t timerDue = 0;     // on the steady clock
    Window* frame = nullptr;       // the frame a child window lies in
    std::vector<Window*> children; // of the frame, in the order they opened
    Window* modalOver = nullptr;   // the window a modal window disabled
    std::uint64_t openSequence = 0;
    int disabled = 0;            // modal windows and boxes over it
    int loops = 0;               // event loops running on it
    bool releasePending = false; // released while a loop still runs on it
    std::map<std::pair<int, int>, PropertyValue> other;
};

namespace detail {

enum class ThreadState : std::uint8_t {
    Starting,
    WaitingGo,
    Running,
    WaitingEvent,
    WaitingModal,
    WaitingChild,
    Ended,
};

struct Box {
    toolkit::BoxData data;
    RuntimeThread* thread = nullptr;
    Window* over = nullptr;
    bool answered = false;
    std::int32_t answer = 0;
    std::condition_variable wake;
};

struct RuntimeThread {
    std::int32_t number = 0;
    pthread_t handle{};
    bool adopted = false;
    bool independent = false; // the program's end does not wait for it
    std::size_t stackSize = 0;
    ThreadState state = ThreadState::Starting;
    bool go = false;
    std::vector<RuntimeThread*> awaitingGo; // started here, waiting for this thread's go
    std::condition_variable wake;
    std::vector<Window*> windows; // open windows, in the order they opened
    Window* loopWindow = nullptr; // the window whose event the thread waits for
    int keyCode = 0;
    Procedure procedure;
    Box* box = nullptr;             // the box it waits on
    Window* closingFrame = nullptr; // the frame whose shutdown it runs
    Window* closingChild = nullptr; // the child it waits on meanwhile
    bool childRefused = false;
};

class Model {
public:
    std::mutex mutex;
    std::condition_variable changed;          // a thread began to wait or ended
    std::vector<RuntimeThread*> slots;        // slot n-1 holds thread n
    std::vector<RuntimeThread*> ended;        // waiting to be joined
    int starting = 0;                         // threads being created
    std::map<std::uint32_t, Window*> windows; // declared and open windows
    std::uint32_t nextWindowId = 1;
    std::uint64_t nextSequence = 1;
    std::vector<Window*> activation; // open windows, the active one last
    std::vector<Box*> boxes;
    std::uint32_t nextBoxId = 1;
    std::vector<std::pair<void (*)(), void (*)()>> threadHooks;
    std::string programIcon;
    std::map<std::pair<int, int>, PropertyValue> systemProperties;
    EntryReaderFactory entryReaders = nullptr;
    toolkit::Toolkit* toolkit = nullptr;
};

// The one model of the process. It is never destroyed: threads of plain windows may still wait
// on it while the process ends.
Model& model();
toolkit::Toolkit& toolkitOf(Model& m);
RuntimeThread* currentThread();
void setCurrentThread(RuntimeThread* thread);

// --- Lookups (lock held) ------------------------------------------------------------------
Window* currentWindowLocked(RuntimeThread* thread);
Control* findControl(Window& window, int number);
std::size_t controlIndex(const Window& window, int number);
bool effectivelyShown(Window& window, const Control& control);
// Shown and enabled, itself and inside its parents: the user can act on it.
bool usable(Window& window, const Control& control);
bool canTakeFocus(Window& window, const Control& control);
bool isOpen(const Window* window);
toolkit::ControlData controlData(const Control& control);

// --- Queues and waking (lock held) --------------------------------------------------------
void postLocked(Model& m, Window& window, Message message, bool first = false);
Message eventMessage(int code, int control);
void wakeThreadLocked(RuntimeThread& thread);
// Tells quiescence watchers that a thread began to wait or ended.
void stateChangedLocked(Model& m);

// Every wait of a runtime thread goes through here, so that quiescence always hears of it: sets
// `state` on the waiting thread (`self`; nullptr when the caller is not a runtime thread), tells
// the quiescence watchers, runs `wait` (which blocks on a condition variable with the model's
// lock held), then sets the thread running again. What else quiescence reads about the wait
// (the loop's window, the box, the child being closed) is set before the call.
template <class Wait>
void waitAs(Model& m, RuntimeThread* self, ThreadState state, Wait&& wait) {
    if (self)
        self->state = state;
    stateChangedLocked(m);
    wait();
    if (self)
        self->state = ThreadState::Running;
}

} // namespace detail
} // namespace tamberlo
