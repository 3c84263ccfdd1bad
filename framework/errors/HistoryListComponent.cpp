/*
 * Serves the message window's list from a copy of the history: when the window opens it selects
 * the newest row and takes the column count from the list's format, then answers the list's cell
 * requests.
 */
#include "framework/errors/HistoryListComponent.h"

#include "framework/errors/MessageWindow.h"
#include "runtime/window/Controls.h"
#include "runtime/window/EventLoop.h"
#include "runtime/window/Events.h"
#include "runtime/window/Properties.h"

#include <algorithm>

namespace tamberlo {

// Each column's field ends with @picture@, two marks per column; the message window's format holds
// four marks, so it has 2 columns. The result is capped to fit int16_t.
std::int16_t listFormatColumns(std::string_view format) {
    auto marks = std::count(format.begin(), format.end(), '@');
    return static_cast<std::int16_t>(std::min<std::ptrdiff_t>(marks / 2, 32767));
}

void HistoryListComponent::Redisplay() {
    tamberlo::Redisplay(MessageListControl);
}

Severity HistoryListComponent::HandleEvent() {
    if (CurrentEvent() != EVENT::OpenWindow)
        return SeverityNone;
    std::size_t count = HISTORY ? HISTORY->size() : 0;
    SetProperty(MessageListControl, PROP::Selected, count);
    LBCOLUMNS = listFormatColumns(GetProperty(MessageListControl, PROP::Text).toText());
    setListSource(MessageListControl, this);
    return SeverityNone;
}

PropertyValue HistoryListComponent::ProvideCell(std::int32_t row, std::int32_t column) {
    std::size_t count = HISTORY ? HISTORY->size() : 0;
    switch (row) {
    case -1:
        return count;
    case -2:
        return LBCOLUMNS;
    case -3:
        return 1;
    default:
        break;
    }
    // Rows count from 1, so row n reads index n - 1. Row 0, rows past the end and an absent
    // history give empty text.
    if (row < 1 || static_cast<std::size_t>(row) > count)
        return std::string();
    const HistoryEntry& entry = (*HISTORY)[static_cast<std::size_t>(row - 1)];
    if (column == 1)
        return entry.TXT;
    if (column == 2)
        return entry.CATEGORY;
    return std::string();
}

} // namespace tamberlo
