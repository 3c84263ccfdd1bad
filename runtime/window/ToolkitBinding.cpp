/*
 * Connects a toolkit to the runtime by routing the toolkit's input to the runtime's window input,
 * and provides a program host that forwards to the runtime's thread functions.
 */
#include "runtime/window/ToolkitBinding.h"

#include "platform/toolkit/ProgramHost.h"
#include "platform/toolkit/Toolkit.h"
#include "runtime/window/Input.h"
#include "runtime/window/Quiescence.h"
#include "runtime/window/Threads.h"
#include "runtime/window/WindowModel.h"

namespace tamberlo {

namespace {

class RuntimeProgramHost final : public toolkit::ProgramHost {
public:
    void setToolkit(toolkit::Toolkit* toolkit) override { tamberlo::setToolkit(toolkit); }
    void adoptThread() override { tamberlo::adoptThread(); }
    void releaseThread() override { tamberlo::releaseThread(); }
    bool waitUntilThreadsEnded(std::chrono::milliseconds limit) override {
        return tamberlo::waitUntilThreadsEnded(limit);
    }
};

} // namespace

void setToolkit(toolkit::Toolkit* replacement) {
    detail::Model& m = detail::model();
    toolkit::Toolkit* previous = nullptr;
    {
        std::lock_guard lock(m.mutex);
        previous = m.toolkit;
        m.toolkit = replacement;
    }
    // The swap happens under the model lock, and the sink changes happen after it; the old toolkit
    // is detached only when a different one replaces it.
    if (previous && previous != replacement)
        previous->setInputSink(nullptr);
    if (replacement)
        replacement->setInputSink(&windowInput());
}

toolkit::ProgramHost& programHost() {
    static RuntimeProgramHost host;
    return host;
}

} // namespace tamberlo
