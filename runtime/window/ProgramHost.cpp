/*
 * Exposes the window runtime to the toolkit through its ProgramHost interface. Each override
 * forwards to the runtime function of the same purpose. programHost returns one static instance,
 * created on first use.
 */
#include "platform/toolkit/ProgramHost.h"
#include "runtime/window/Quiescence.h"
#include "runtime/window/Threads.h"
#include "runtime/window/ToolkitBinding.h"

namespace tamberlo {

namespace {

class RuntimeProgramHost final : public toolkit::ProgramHost {
public:
    void setToolkit(toolkit::Toolkit* toolkit) override { tamberlo::setToolkit(toolkit); }
    void adoptThread() override { AdoptThread(); }
    void releaseThread() override { ReleaseThread(); }
    bool waitUntilThreadsEnded(std::chrono::milliseconds limit) override {
        return tamberlo::waitUntilThreadsEnded(limit);
    }
};

} // namespace

toolkit::ProgramHost& programHost() {
    static RuntimeProgramHost host;
    return host;
}

} // namespace tamberlo
