#pragma once

namespace tamberlo {

class ErrorReporter;

// The program's one error manager, which every controller takes into its ERRORS: nullptr until
// start-up sets it and again once shutdown has cleared it. Any thread may read it.
ErrorReporter* programErrors();
void setProgramErrors(ErrorReporter* reporter);

} // namespace tamberlo
