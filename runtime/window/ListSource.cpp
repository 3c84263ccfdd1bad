/*
 * Connects list controls to a ListSource and reads a list's whole content back for tools and
 * tests, under the model's mutex. setListSource acts on the calling thread's current window.
 * listRows acts on any open window found by id.
 */
#include "runtime/window/ListSource.h"

#include "runtime/window/WindowModel.h"

namespace tamberlo {

using namespace detail;

// Nothing happens when the calling thread has no current window, or when the number names no
// control or a control that is not a List.
void setListSource(int control, ListSource* source) {
    Model& m = model();
    std::lock_guard lock(m.mutex);
    Window* window = currentWindowLocked(currentThread());
    if (!window)
        return;
    if (Control* list = findControl(*window, control); list && list->type == ControlType::List)
        list->listSource = source;
}

std::vector<std::vector<std::string>> listRows(std::uint32_t window, int control) {
    Model& m = model();
    std::lock_guard lock(m.mutex);
    std::vector<std::vector<std::string>> rows;
    auto it = m.windows.find(window);
    if (it == m.windows.end() || !isOpen(it->second))
        return rows;
    Control* list = findControl(*it->second, control);
    if (!list || !list->listSource)
        return rows;
    ListSource& source = *list->listSource;
    // Row -1 asks for the row count and row -2 for the column count. A count of zero or less gives
    // no rows, and a column count of zero or less gives rows with no cells.
    std::int64_t count = source.ProvideCell(-1, 0).toLong();
    std::int64_t columns = source.ProvideCell(-2, 0).toLong();
    // A source that reports nonsense must not make a tool allocate without bound.
    constexpr std::int64_t most = 100000;
    // Rows stop at 100000 and columns at 256. For example, a source reporting 3 rows and 2 columns
    // is asked for six cells, in the order (1,1), (1,2), (2,1) and onward.
    for (std::int64_t row = 1; row <= count && row <= most; ++row) {
        std::vector<std::string> cells;
        for (std::int64_t column = 1; column <= columns && column <= 256; ++column)
            cells.push_back(
                source
                    .ProvideCell(static_cast<std::int32_t>(row), static_cast<std::int32_t>(column))
                    .toText());
        rows.push_back(std::move(cells));
    }
    return rows;
}

} // namespace tamberlo
