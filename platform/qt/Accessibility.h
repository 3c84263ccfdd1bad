#pragma once

#include "platform/qt/ScreenViews.h"

#include <QString>
#include <QWidget>

#include <string_view>

class QLineEdit;

// What assistive technology (a screen reader, over AT-SPI on Linux) learns of the runtime's
// windows beyond what Qt's own widgets tell it. GUI thread only.
//
// - A plain top-level window is a window (Qt would call a bare widget a client area).
// - A region that reports the mouse is a link: named by its text, described by its tip (the
//   address), focusable, with a "press" action that activates it as Space does.
// - An entry is named by the prompt that labels it: the prompt "?X:PROMPT" labels the control
//   "?X" (QtScreen pairs them), and the prompt's text without its mnemonic marker and its
//   closing colon becomes the entry's name ("Sales &Amount:" names it "Sales Amount").
// - An Announcer tells a screen reader of something new that is not where the focus is: a
//   notification that shows with the news as its name.

namespace tamberlo::qt {

// Teaches Qt's accessibility the interfaces above; safe to call more than once.
void installAccessibility();

// A bare widget made a top-level window of its own, which screen readers are to see as one.
void markPlainWindow(QWidget* window);

// The control a prompt labels, by their labels: "?SALES_AMOUNT" for "?SALES_AMOUNT:PROMPT" (in
// any case); empty when the label does not name one.
std::string_view labelledBy(std::string_view promptLabel);

// A prompt's text as the name of the control it labels.
QString nameFromPrompt(std::string_view text);

// Names each control of the window labelled by a prompt "?X:PROMPT" after the prompt, and
// makes it the prompt's buddy.
void nameLabelledControls(WindowView& view);

// Tells a screen reader the entry's new text, with the entry's name, by the window's announcer.
void announce(WindowView& view, QLineEdit* entry);

// An invisible notification on a window: each announce() shows it anew with the news as its
// name, which screen readers speak.
class Announcer final : public QWidget {
public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& news);

protected:
    void paintEvent(QPaintEvent*) override {}
};

} // namespace tamberlo::qt
