#pragma once

#include <chrono>

namespace tamberlo::toolkit {

class Toolkit;

// What a toolkit's program runner needs of the window runtime, which implements it. The runner
// (the Qt toolkit's, for one) sits below the runtime and reaches it only through this.
class ProgramHost {
public:
    virtual ~ProgramHost() = default;

    // Registers the toolkit that shows the windows; nullptr removes it.
    virtual void setToolkit(Toolkit* toolkit) = 0;
    // Makes the calling thread a runtime thread (the program's first thread) or ends that.
    virtual void adoptThread() = 0;
    virtual void releaseThread() = 0;
    // Blocks until every other runtime thread has ended; false when `limit` passed first.
    virtual bool waitUntilThreadsEnded(std::chrono::milliseconds limit) = 0;
};

} // namespace tamberlo::toolkit
