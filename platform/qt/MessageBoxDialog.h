#pragma once

#include "platform/toolkit/ToolkitTypes.h"

#include <QDialog>

#include <functional>
#include <vector>

class QPushButton;

namespace tamberlo::qt {

// The system message box: an icon left of the text (or of a read-only, selectable multi-line
// field), and the buttons in a row. Pressing a button reports its id and leaves the dialog
// open: the runtime closes it once the asking thread has the answer. Escape and the close box
// answer Cancel when it is shown, or the only button; otherwise they do nothing. A system-modal
// box blocks every window; another box blocks nothing itself (the runtime disables the asking
// thread's window).
class MessageBoxDialog final : public QDialog {
public:
    // `box` as arrangeBox() leaves it.
    MessageBoxDialog(const toolkit::BoxData& box, std::function<void(std::int32_t)> answer);

    std::uint32_t boxId() const { return m_id; }
    // The buttons, left to right, each with its id.
    const std::vector<std::pair<std::int32_t, QPushButton*>>& buttons() const { return m_buttons; }

    void reject() override;

private:
    std::uint32_t m_id;
    std::function<void(std::int32_t)> m_answer;
    std::vector<std::pair<std::int32_t, QPushButton*>> m_buttons;
};

} // namespace tamberlo::qt
