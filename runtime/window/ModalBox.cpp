/*
 * Runs a modal box from the calling thread, blocking that thread until the box has an answer. The
 * Box lives on this function's stack. Pointers to it sit in m.boxes and in the thread's box field
 * only while it waits.
 */
#include "runtime/window/ModalBox.h"

#include "runtime/window/WindowModel.h"

#include <algorithm>

namespace tamberlo {

using namespace detail;

std::int32_t RunModalBox(toolkit::BoxData data) {
    Model& m = model();
    RuntimeThread* self = currentThread();
    Box box;
    Lock lock(m.mutex);
    // The id is assigned before the data is moved, so showBox and closeBox use the same id.
    data.id = m.nextBoxId++;
    box.data = std::move(data);
    box.thread = self;
    box.over = currentWindowLocked(self);
    toolkit::Toolkit& toolkit = toolkitOf(m);
    // disabled counts the boxes over a window. Only the first box disables it, and only the last
    // to end enables it again. For example, two boxes count 0→1 (disable), then 1→2, and on ending
    // 2→1, then 1→0 (enable).
    if (box.over && box.over->disabled++ == 0)
        toolkit.setWindowEnabled(box.over->id, false);
    m.boxes.push_back(&box);
    toolkit.showBox(box.data);
    if (self)
        self->box = &box;
    // The wait releases the mutex until box.answered becomes true, so other threads can reach the
    // model meanwhile.
    waitAs(m, self, ThreadState::WaitingModal,
           [&] { box.wake.wait(lock, [&box] { return box.answered; }); });
    if (self)
        self->box = nullptr;
    std::erase(m.boxes, &box);
    toolkitOf(m).closeBox(box.data.id);
    // The window may have closed meanwhile; its close cleared `over`.
    if (box.over && --box.over->disabled == 0)
        toolkitOf(m).setWindowEnabled(box.over->id, true);
    return box.answer;
}

} // namespace tamberlo
