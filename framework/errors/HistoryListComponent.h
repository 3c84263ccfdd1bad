#pragma once

#include "framework/WindowComponent.h"
#include "framework/errors/HistoryEntry.h"
#include "runtime/window/ListSource.h"

#include <cstdint>
#include <vector>

namespace tamberlo {

class ErrorReporter;
struct WindowDescription;

// Fills the message window's list (control 200) from a copy of the error history. On
// EVENT:OpenWindow it selects the last (newest) row, reads the list's column count from its
// format and becomes the list's source of rows. Of the component operations only
// HandleCurrentEvent (→ HandleEvent) and Redisplay (the list) do anything.
class HistoryListComponent final : public WINDOWCOMPONENT, public ListSource {
public:
    ErrorReporter* ERR = nullptr;
    const std::vector<HistoryEntry>* HISTORY = nullptr; // the copy shown; outlives the window
    std::int16_t LBCOLUMNS = 0;
    const WindowDescription* WIN = nullptr;

    void TearDown() override {}
    void Reset(std::uint8_t) override {}
    bool NeedsRefresh() override { return false; }
    void RegisterAlerts() override {}
    Severity HandleCurrentEvent() override { return HandleEvent(); }
    void Update() override {}
    void Redisplay() override;

    // Always SeverityNone.
    Severity HandleEvent();
    // Row −1: the number of entries; −2: LBCOLUMNS; −3: 1 (always changed); row n (from 1):
    // column 1 its TXT, column 2 its CATEGORY, other columns and rows empty text.
    PropertyValue ProvideCell(std::int32_t row, std::int32_t column) override;
};

// The number of columns a list format describes (each column ends its field with "@picture@").
std::int16_t listFormatColumns(std::string_view format);

} // namespace tamberlo
