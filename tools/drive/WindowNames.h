#pragma once

#include "runtime/window/Input.h"
#include "runtime/window/Inspection.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How scripts name the program's windows. A name follows from what a window is (its kind, and
// whether it is modal), never from its title or its description's names, so that a change of
// wording breaks no script:
//
// | name                  | window                                                          |
// |-----------------------|-----------------------------------------------------------------|
// | frame                 | the application frame                                           |
// | calc                  | the child window in the frame (a second one would be calc2 ...) |
// | about1, about2, ...   | the other top-level windows, numbered in the order they opened  |
// | box                   | the modal window on top (the framework's message window)        |
//
// A number stays with its window while it is open and is never given again in the run: with
// about1 closed, the other About window is still about2, and the next one opens as about3. The
// system message box is not a window; the `box` and `answer` commands reach it.

namespace tamberlo::drive {

struct NamedWindow {
    std::string name;
    std::uint32_t id = 0;
};

class WindowNames {
public:
    // Names the open windows (in the order they opened, as openWindows() lists them); `modal`
    // tells which of them are modal.
    std::vector<NamedWindow> name(const std::vector<OpenWindowInfo>& open,
                                  const std::function<bool(std::uint32_t)>& modal);

private:
    std::string numbered(std::uint32_t id, const char* base, int& count, bool firstBare);

    std::map<std::uint32_t, std::string> m_given;
    int m_children = 0;
    int m_plain = 0;
};

// The window of that name among `named`; nothing when there is none.
std::optional<std::uint32_t> findWindow(const std::vector<NamedWindow>& named,
                                        std::string_view name);

} // namespace tamberlo::drive
