/*
 * This runs a window's event loop on the thread that owns the window. nextEvent takes queued
 * messages, and carries out user input through carryOutInput with the resulting events put at the
 * front. It also steps accept-all mode, fires due timers, and otherwise sleeps on the thread's
 * wake condition. EventLoop hands each event to the handler with the model lock released, then
 * applies default processing according to the answer. The event in hand lives in a thread-local
 * stack of LoopFrame so that nested loops each see their own; CurrentEvent and the other queries
 * read the innermost frame. A frame closes child by child in shutDownFrame, and reportStillOpen
 * wakes the frame's thread when a child stays open.
 */
#include "runtime/window/EventLoop.h"

#include "platform/os/Clock.h"
#include "runtime/window/ControlDisplay.h"
#include "runtime/window/Events.h"
#include "runtime/window/Focus.h"
#include "runtime/window/InputInternal.h"
#include "runtime/window/ThreadsInternal.h"
#include "runtime/window/Timers.h"
#include "runtime/window/WindowInternal.h"
#include "runtime/window/WindowModel.h"

#include <algorithm>
#include <chrono>

namespace tamberlo {

using namespace detail;

namespace {

// The event a running loop has handed over; loops nest when a procedure runs a window over
// another on the same thread.
struct LoopFrame {
    Window* window = nullptr;
    Message event;
};

// This holds the innermost loop last. LoopGuard pushes and removes the frames.
thread_local std::vector<LoopFrame*> t_loops;

const Message* eventInHand() {
    return t_loops.empty() ? nullptr : &t_loops.back()->event;
}

// A VariableString shows a variable but takes no input, so accept-all mode passes over it.
bool holdsValue(ControlType type) {
    return showsVariable(type) && type != ControlType::VariableString;
}

void pushFront(Window& window, std::vector<Message>& generated) {
    // Pushing in reverse keeps the generated order at the front of the queue. For example, [A, B]
    // pushes B and then A, so A comes out first.
    for (auto it = generated.rbegin(); it != generated.rend(); ++it)
        window.queue.push_front(std::move(*it));
}

// One step of accept-all mode: the next control that holds a value is accepted; after the last
// one EVENT:Completed. An entry whose text is refused ends the mode, is reported with
// EVENT:Rejected and takes the focus.
bool acceptAllStep(Lock& lock, Window& window, Message& out) {
    while (window.acceptNext < window.controls.size()) {
        // acceptNext survives between calls, so each call advances past the controls already
        // handled and yields at most one Accepted.
        Control& control = *window.controls[window.acceptNext++];
        // An option is accepted when it is shown, whether or not it could take the focus. Any
        // other control must hold a value and be able to take the focus.
        bool eligible = control.type == ControlType::Option
                            ? effectivelyShown(window, control)
                            : holdsValue(control.type) && canTakeFocus(window, control);
        if (!eligible)
            continue;
        // readEntry returns Unneeded for anything that is not an entry, so checks, lists and
        // options are accepted without reading.
        if (readEntry(lock, window, control) == ReadOutcome::Refused) {
            window.acceptAll = false;
            // Rejected is queued ahead of the Selected that moveFocus adds. Returning false makes
            // nextEvent loop and deliver Rejected from the queue first.
            std::vector<Message> generated{eventMessage(EVENT::Rejected, control.number)};
            moveFocus(lock, window, control.number, generated);
            pushFront(window, generated);
            return false;
        }
        out = eventMessage(EVENT::Accepted, control.number);
        return true;
    }
    // When no eligible control is left, the mode ends with one EVENT:Completed for the window.
    window.acceptAll = false;
    out = eventMessage(EVENT::Completed, 0);
    return true;
}

// Waits for the window's next event, carrying out the user's actions queued for it on the way.
// False when the window has closed.
bool nextEvent(Lock& lock, RuntimeThread& self, Window& window, Message& out) {
    Model& m = model();
    // Procedures started by this thread run from the moment it asks for an event.
    giveGoLocked(self);
    for (;;) {
        if (window.state != WindowState::Open)
            return false;
        if (!window.queue.empty()) {
            Message message = std::move(window.queue.front());
            window.queue.pop_front();
            // Input messages never reach the handler. The events they cause go to the front, so
            // they are delivered before anything already queued.
            if (message.input) {
                std::vector<Message> generated;
                carryOutInput(lock, window, message, generated);
                pushFront(window, generated);
                continue;
            }
            out = std::move(message);
            return true;
        }
        if (window.acceptAll) {
            if (acceptAllStep(lock, window, out))
                return true;
            continue;
        }
        // Timers may post to this window, so the queue is checked again before waiting.
        fireDueTimersLocked(m);
        if (!window.queue.empty())
            continue;
        // loopWindow is set only for the wait and cleared once the thread wakes.
        self.loopWindow = &window;
        std::int64_t due = nextTimerDueLocked(self);
        os::Clock& clock = os::clock();
        waitAs(m, &self, ThreadState::WaitingEvent, [&] {
            // With a pending timer and a clock that advances by itself, the wait ends at the due
            // time. Hundredths are turned into milliseconds: due 150 with now 120 waits 300 ms.
            // Otherwise the thread sleeps until woken.
            if (due >= 0 && clock.movesByItself()) {
                std::int64_t wait = std::max<std::int64_t>(due - clock.steadyHundredths(), 0);
                self.wake.wait_for(lock, std::chrono::milliseconds(wait * 10));
            } else {
                self.wake.wait(lock);
            }
        });
        self.loopWindow = nullptr;
    }
}

// The frame closes its children first: the most recently opened one that is not disabled gets
// EVENT:CloseDown and the frame waits until it has closed, then the next. When every remaining
// child is disabled the frame beeps and stays open; so it does when a child keeps itself open.
void shutDownFrame(Lock& lock, RuntimeThread& self, Window& frame) {
    Model& m = model();
    // Each CloseDown sent in this call carries a nonzero token, so EventLoop can tell that the
    // event came from a frame shutdown.
    std::uint64_t token = 0;
    while (frame.state == WindowState::Open) {
        if (frame.children.empty()) {
            closeWindow(lock, frame);
            return;
        }
        Window* child = nullptr;
        // The enabled child with the highest openSequence, that is, the most recently opened, is
        // closed first.
        for (Window* candidate : frame.children)
            if (candidate->disabled == 0 &&
                (!child || candidate->openSequence > child->openSequence))
                child = candidate;
        if (!child) {
            toolkitOf(m).beep();
            return;
        }
        if (child->owner == &self) {
            // Its loop cannot run while this one waits: close it here.
            closeWindow(lock, *child);
            // The loop starts again with the remaining children.
            continue;
        }
        Message closeDown = eventMessage(EVENT::CloseDown, 0);
        closeDown.shutdownToken = ++token;
        postLocked(m, *child, std::move(closeDown));
        // These fields let reportStillOpen, run by the child's thread, recognise that this frame
        // waits for that child.
        self.closingFrame = &frame;
        self.closingChild = child;
        self.childRefused = false;
        auto childGone = [&] {
            return std::find(frame.children.begin(), frame.children.end(), child) ==
                   frame.children.end();
        };
        waitAs(m, &self, ThreadState::WaitingChild, [&] {
            self.wake.wait(lock, [&] {
                // The wait ends when the child leaves the frame's children, refuses to close, or
                // the frame is closed some other way.
                return childGone() || self.childRefused || frame.state != WindowState::Open;
            });
        });
        self.closingFrame = nullptr;
        self.closingChild = nullptr;
        // The frame stays open only when the child refused and is still there. A child that went
        // away in spite of a refusal lets the loop go on.
        if (self.childRefused && !childGone())
            return;
    }
}

// A child that handled the frame's EVENT:CloseDown and is still open tells the frame.
void reportStillOpen(Window& window) {
    Window* frame = window.frame;
    // Only a frame owner waiting for exactly this child is told. The caller holds the model lock.
    if (frame && frame->owner && frame->owner->closingChild == &window) {
        frame->owner->childRefused = true;
        wakeThreadLocked(*frame->owner);
    }
}

void defaultProcessing(Lock& lock, RuntimeThread& self, Window& window, const Message& event) {
    Model& m = model();
    switch (event.code) {
    case EVENT::CloseWindow:
    case EVENT::CloseDown:
        if (window.kind == WindowKind::Frame)
            shutDownFrame(lock, self, window);
        else
            closeWindow(lock, window);
        return;
    case EVENT::Accepted: {
        Control* control = findControl(window, event.control);
        // Accepting a control whose standard action is closeFrameAction sends CloseWindow to the
        // open frame, or to this window when there is no frame.
        if (control && control->standardAction == closeFrameAction) {
            Window* frame = openFrameLocked(m);
            postLocked(m, frame ? *frame : window, eventMessage(EVENT::CloseWindow, 0));
        }
        return;
    }
    default:
        return;
    }
}

struct LoopGuard {
    LoopFrame& frame;
    // The frame is removed by value rather than popped, on every way out of the scope.
    explicit LoopGuard(LoopFrame& f) : frame(f) { t_loops.push_back(&frame); }
    ~LoopGuard() { std::erase(t_loops, &frame); }
};

// False when the thread (0 = the calling one) has no open window to take the event.
bool post(int event, int control, std::int32_t thread, bool first, Notification notification) {
    Model& m = model();
    std::lock_guard lock(m.mutex);
    RuntimeThread* target = nullptr;
    // Thread numbers are 1-based indices into m.slots. Zero or a negative number, or one beyond
    // the slots, leaves target null.
    if (thread == 0)
        target = currentThread();
    else if (thread > 0 && static_cast<std::size_t>(thread) <= m.slots.size())
        target = m.slots[thread - 1];
    Window* window = currentWindowLocked(target);
    if (!window)
        return false;
    Message message = eventMessage(event, control);
    message.notification = notification;
    postLocked(m, *window, std::move(message), first);
    return true;
}

} // namespace

void EventLoop(Window* window, const std::function<LoopAnswer()>& handler) {
    RuntimeThread* self = currentThread();
    if (!window || !self)
        return;
    Model& m = model();
    Lock lock(m.mutex);
    // Only the owning thread may run the loop, and only on an open window. loops counts nested
    // runs, so only the outermost can free the window.
    if (window->owner != self || window->state != WindowState::Open)
        return;
    ++window->loops;
    {
        LoopFrame frame;
        frame.window = window;
        LoopGuard guard(frame);
        Message event;
        while (nextEvent(lock, *self, *window, event)) {
            // The event stays in the frame while the handler runs unlocked, so CurrentEvent and
            // the other queries can read it.
            frame.event = std::move(event);
            lock.unlock();
            LoopAnswer answer = handler();
            lock.lock();
            if (answer == LoopAnswer::CarryOn)
                defaultProcessing(lock, *self, *window, frame.event);
            // A CloseDown handled while the window stays open, through SkipDefault or a child that
            // kept itself open, is reported to the waiting frame.
            if (frame.event.shutdownToken && window->state == WindowState::Open)
                reportStillOpen(*window);
            if (answer == LoopAnswer::Leave || window->state != WindowState::Open)
                break;
        }
    }
    // Freeing is deferred while any loop runs on the window. The window is removed from the model
    // before the lock is released and then deleted.
    if (--window->loops == 0 && window->releasePending) {
        m.windows.erase(window->id);
        lock.unlock();
        delete window;
    }
}

int CurrentEvent() {
    const Message* event = eventInHand();
    return event ? event->code : 0;
}

int EventControl() {
    const Message* event = eventInHand();
    return event ? event->control : 0;
}

int AcceptedControl() {
    const Message* event = eventInHand();
    return event && event->code == EVENT::Accepted ? event->control : 0;
}

int PendingKeyCode() {
    RuntimeThread* self = currentThread();
    if (!self)
        return 0;
    std::lock_guard lock(model().mutex);
    // Only the low 11 bits are reported. Mouse and key codes are stored in the same field.
    return self->keyCode & 0x7FF;
}

void SetPendingKeyCode(int code) {
    RuntimeThread* self = currentThread();
    if (!self)
        return;
    std::lock_guard lock(model().mutex);
    // The higher bits are kept. For example, a keyCode of 0x1805 set to 9 becomes 0x1809.
    self->keyCode = (self->keyCode & ~0x7FF) | (code & 0x7FF);
}

bool CurrentNotification(std::int32_t& code, std::int32_t& thread, std::int32_t& parameter) {
    const Message* event = eventInHand();
    if (!event || event->code != EVENT::Notify)
        return false;
    code = event->notification.code;
    thread = event->notification.thread;
    parameter = event->notification.parameter;
    return true;
}

void PostEvent(int event, int control, std::int32_t thread) {
    post(event, control, thread, false, {});
}

void postWindowEvent(Window* window, int event, int control) {
    if (!window)
        return;
    Model& m = model();
    std::lock_guard lock(m.mutex);
    postLocked(m, *window, eventMessage(event, control));
}

void postEventFirst(int event, int control, std::int32_t thread) {
    post(event, control, thread, true, {});
}

bool Notify(std::int32_t code, std::int32_t thread, std::int32_t parameter) {
    // The sending thread reported in the notification is the caller's own number.
    return post(EVENT::Notify, 0, thread, false, {code, ThreadNumber(), parameter});
}

int FocusedControl() {
    RuntimeThread* self = currentThread();
    Model& m = model();
    std::lock_guard lock(m.mutex);
    Window* window = currentWindowLocked(self);
    return window ? window->focus : 0;
}

} // namespace tamberlo
