/*
 * Makes the Qt widget for each control kind and copies a control's data into it. makeControlWidget
 * creates the widget; showControlText, showControlStyle and showControlState then push the text,
 * the style and the visible, enabled and checked state. Each of these chooses by the control's
 * kind and casts the widget to the class makeControlWidget gave that kind, so the switches must
 * agree. A control with a QAction takes its text and state on the action instead. alignDecimal and
 * showChecked serve these steps.
 */
#include "platform/qt/ControlWidgets.h"

#include "platform/qt/FontMetricsCache.h"
#include "platform/qt/RegionWidget.h"
#include "platform/qt/Resources.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace tamberlo::qt {

using toolkit::ControlKind;

namespace {

// A prompt shows its text without the mnemonic markers; "&&" is a plain "&".
QString withoutMnemonics(const std::string& text) {
    // "Save && &Quit" gives "Save & Quit"; a lone closing '&' is dropped.
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                ++i;
            else
                continue;
        }
        result += text[i];
    }
    return qtText(result);
}

Qt::Alignment alignmentOf(toolkit::Justification justification) {
    switch (justification) {
    case toolkit::Justification::Left:
        return Qt::AlignLeft;
    case toolkit::Justification::Right:
    case toolkit::Justification::Decimal:
        return Qt::AlignRight;
    case toolkit::Justification::Centre:
        return Qt::AlignHCenter;
    }
    // Reached only by a value outside the enum.
    return Qt::AlignLeft;
}

QLabel* makeLabel(QWidget* parent, bool wraps) {
    auto* label = new QLabel(parent);
    // Plain text, so runtime text that looks like HTML shows as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wraps);
    return label;
}

// Returns true only when the shown text was replaced.
bool showEntryText(QLineEdit* entry, ControlView& control, const DialogUnits& units) {
    const QString text = qtText(control.data.text);
    // Cleared even when the text is unchanged: the entry holds the program's value again.
    control.edited = false;
    bool changed = entry->text() != text;
    if (changed) {
        entry->setText(text);
        // What the program puts into the entry the user is in is selected, so that the first
        // key typed replaces it (setText alone drops the selection).
        if (entry->window()->focusWidget() == entry)
            entry->selectAll();
    }
    // Rerun for each text, since the decimal margin depends on the width of the text after its
    // separator.
    if (control.data.style.justification == toolkit::Justification::Decimal)
        alignDecimal(entry, units.toPixels(control.data.style.offset, 0).width());
    return changed;
}

void showColour(QWidget* widget, std::int32_t rgb) {
    // A negative colour keeps the widget's palette.
    if (rgb < 0)
        return;
    QPalette palette = widget->palette();
    QColor colour = colourOf(rgb);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

void showPointer(QWidget* widget, const toolkit::ControlData& data) {
    if (!data.style.cursor.empty())
        widget->setCursor(loadCursor(data.style.cursor));
    else if (data.kind == ControlKind::Entry)
        widget->setCursor(Qt::IBeamCursor); // the text pointer a line edit has of its own
    else
        widget->unsetCursor();
}

} // namespace

QColor colourOf(std::int32_t rgb) {
    // Low byte red, then green, then blue: 0x00FF8000 gives red 0, green 0x80, blue 0xFF.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QWidget* makeControlWidget(ControlKind kind, QWidget* parent) {
    switch (kind) {
    case ControlKind::Prompt:
        return makeLabel(parent, true);
    case ControlKind::String:
    case ControlKind::VariableString:
        return makeLabel(parent, false);
    case ControlKind::Image: {
        auto* label = new QLabel(parent);
        label->setScaledContents(true);
        return label;
    }
    case ControlKind::Entry:
        return new QLineEdit(parent);
    case ControlKind::Button: {
        auto* button = new QPushButton(parent);
        // Not auto-default, so focus does not make a button the default; only style.defaultButton
        // does.
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::Radio:
        return new QRadioButton(parent);
    case ControlKind::Check:
        return new QCheckBox(parent);
    case ControlKind::Option:
    case ControlKind::Group:
    case ControlKind::Tab:
        return new QGroupBox(parent);
    case ControlKind::List:
        return new QListWidget(parent);
    case ControlKind::Sheet: {
        auto* sheet = new QFrame(parent);
        sheet->setFrameShape(QFrame::StyledPanel);
        return sheet;
    }
    // No widget is made here for these kinds.
    case ControlKind::Region:
    case ControlKind::MenuBar:
    case ControlKind::Menu:
    case ControlKind::MenuItem:
        return nullptr;
    }
    return nullptr;
}

bool showControlText(ControlView& control, const DialogUnits& units) {
    const std::string& text = control.data.text;
    // A control with an action shows its text on the action and reports no change.
    if (control.action) {
        control.action->setText(qtText(text));
        return false;
    }
    QWidget* widget = control.widget;
    if (!widget)
        return false;
    switch (control.data.kind) {
    case ControlKind::Prompt:
        static_cast<QLabel*>(widget)->setText(withoutMnemonics(text));
        return false;
    case ControlKind::String:
    case ControlKind::VariableString:
        static_cast<QLabel*>(widget)->setText(qtText(text));
        return false;
    case ControlKind::Image:
        static_cast<QLabel*>(widget)->setPixmap(loadPicture(text));
        return false;
    case ControlKind::Entry:
        return showEntryText(static_cast<QLineEdit*>(widget), control, units);
    case ControlKind::Button:
    case ControlKind::Radio:
    case ControlKind::Check:
        static_cast<QAbstractButton*>(widget)->setText(qtText(text));
        return false;
    case ControlKind::Option:
    case ControlKind::Group:
    case ControlKind::Tab:
        static_cast<QGroupBox*>(widget)->setTitle(qtText(text));
        return false;
    case ControlKind::Region:
        widget->setAccessibleName(qtText(text));
        return false;
    case ControlKind::List: {
        auto* list = static_cast<QListWidget*>(widget);
        list->clear();
        // Skipped for empty text, which split would turn into one empty item.
        if (!text.empty())
            list->addItems(qtText(text).split(QLatin1Char('|')));
        return false;
    }
    default:
        return false;
    }
}

void showControlStyle(ControlView& control, const DialogUnits& units) {
    const toolkit::ControlStyle& style = control.data.style;
    QWidget* widget = control.widget;
    if (!widget)
        return;
    // Font and colour go on every kind before the kind-specific parts.
    widget->setFont(qtFont(style.font));
    showColour(widget, style.font.color);
    Qt::Alignment alignment = alignmentOf(style.justification);
    switch (control.data.kind) {
    case ControlKind::Prompt:
        // Prompts wrap, so their text starts at the top; single-line strings centre vertically.
        static_cast<QLabel*>(widget)->setAlignment(alignment | Qt::AlignTop);
        break;
    case ControlKind::String:
    case ControlKind::VariableString:
        static_cast<QLabel*>(widget)->setAlignment(alignment | Qt::AlignVCenter);
        break;
    case ControlKind::Entry: {
        auto* entry = static_cast<QLineEdit*>(widget);
        entry->setAlignment(alignment | Qt::AlignVCenter);
        // Read-only: takes the focus, selects and copies, ignores typing, deleting and pasting.
        entry->setReadOnly(style.readOnly);
        if (style.justification == toolkit::Justification::Decimal)
            alignDecimal(entry, units.toPixels(style.offset, 0).width());
        else
            entry->setTextMargins(0, 0, 0, 0);
        break;
    }
    case ControlKind::Button:
        static_cast<QPushButton*>(widget)->setDefault(style.defaultButton);
        break;
    case ControlKind::Option:
    case ControlKind::Group:
        // Flat, without a frame, unless the style asks for a box.
        static_cast<QGroupBox*>(widget)->setFlat(!style.boxed);
        break;
    case ControlKind::Region:
        static_cast<RegionWidget*>(widget)->setReportsMouse(style.mouseEvents);
        break;
    default:
        break;
    }
    widget->setToolTip(qtText(style.tip));
    showPointer(widget, control.data);
}

void showControlState(ControlView& control) {
    const toolkit::ControlData& data = control.data;
    if (control.action) {
        control.action->setVisible(!data.hidden);
        control.action->setEnabled(!data.disabled);
        // Once an action has been checked it stays checkable, so a later false unchecks it; an
        // action never checked stays plain.
        if (data.checked || control.action->isCheckable()) {
            control.action->setCheckable(true);
            control.action->setChecked(data.checked);
        }
        return;
    }
    if (!control.widget)
        return;
    control.widget->setVisible(!data.hidden);
    control.widget->setEnabled(!data.disabled);
    // Only radio buttons and check boxes take the checked flag; other buttons ignore it.
    if (auto* button = qobject_cast<QAbstractButton*>(control.widget.data());
        button && (data.kind == ControlKind::Radio || data.kind == ControlKind::Check))
        showChecked(button, data.checked);
}

// Radio buttons are exclusive within their option box, as the user sees them (and a screen
// reader calls them radio buttons), but which one is checked is the runtime's to say: the rule
// is lifted meanwhile.
void showChecked(QAbstractButton* button, bool checked) {
    // With exclusivity lifted, checking a second radio in a box leaves the first one checked too,
    // so the runtime can state both.
    bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

void alignDecimal(QLineEdit* entry, int offset) {
    QString text = entry->text();
    // Whichever of the last '.' and the last ',' comes later is taken as the separator.
    qsizetype separator =
        std::max(text.lastIndexOf(QLatin1Char('.')), text.lastIndexOf(QLatin1Char(',')));
    int tail = separator < 0 ? 0 : entry->fontMetrics().horizontalAdvance(text.mid(separator));
    // The right margin puts the separator offset pixels from the right edge: an offset of 30 and a
    // tail ".50" 18 pixels wide give a margin of 12. Text without a separator ends at that line,
    // and a tail wider than the offset gives 0.
    entry->setTextMargins(0, 0, std::max(0, offset - tail), 0);
}

} // namespace tamberlo::qt
