#pragma once

#include "runtime/window/PropertyValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tamberlo {

// What a list control asks for its content when it holds no rows itself. Row −1 asks for the
// number of rows, −2 for the number of columns, −3 whether the content changed (non-zero =
// changed); rows count from 1, columns from 1. Called with the window runtime's lock held, from
// any thread: it must only read data that does not change while the window is open and must
// not call the runtime.
class ListSource {
public:
    virtual ~ListSource() = default;
    virtual PropertyValue ProvideCell(std::int32_t row, std::int32_t column) = 0;
};

// Connects a list control of the calling thread's current window to its source (nullptr
// disconnects). The source must stay alive until it is disconnected or the window closes.
void setListSource(int control, ListSource* source);

// The rows of a list control of an open window, each row's cells in column order; empty when
// the list has no source. For tools and tests.
std::vector<std::vector<std::string>> listRows(std::uint32_t window, int control);

} // namespace tamberlo
