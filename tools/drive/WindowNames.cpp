/*
 * Gives the program's open windows script names, remembering each numbered name by window id in
 * m_given so that it survives later calls. name() walks the open list in opening order, and
 * numbered() hands out the counters.
 */
#include "tools/drive/WindowNames.h"

namespace tamberlo::drive {

std::string WindowNames::numbered(std::uint32_t id, const char* base, int& count, bool firstBare) {
    // A window named before keeps its name; the counter rises only for new ids, so numbers are
    // never reused.
    if (auto given = m_given.find(id); given != m_given.end())
        return given->second;
    ++count;
    std::string name = base;
    // With firstBare the first window gets the bare base, as in calc, calc2, calc3; without it the
    // names run about1, about2.
    if (!firstBare || count > 1)
        name += std::to_string(count);
    m_given.emplace(id, name);
    return name;
}

std::vector<NamedWindow> WindowNames::name(const std::vector<OpenWindowInfo>& open,
                                           const std::function<bool(std::uint32_t)>& modal) {
    std::vector<NamedWindow> named;
    std::optional<std::size_t> topModal;
    for (const OpenWindowInfo& window : open) {
        switch (window.kind) {
        case WindowKind::Frame:
            named.push_back({"frame", window.id});
            break;
        case WindowKind::Child:
            named.push_back({numbered(window.id, "calc", m_children, true), window.id});
            break;
        case WindowKind::Plain:
            // Modal windows take no number and are not remembered. With modal M1 and then M2 open,
            // M1's entry is dropped and only M2 is named box.
            if (modal(window.id)) {
                // Only the latest modal window can be on top; one opened over another takes
                // the name from it.
                if (topModal)
                    named.erase(named.begin() + static_cast<std::ptrdiff_t>(*topModal));
                // The index is taken after any erase, so it points at the entry pushed next.
                topModal = named.size();
                named.push_back({"box", window.id});
            } else {
                named.push_back({numbered(window.id, "about", m_plain, false), window.id});
            }
            break;
        }
    }
    return named;
}

std::optional<std::uint32_t> findWindow(const std::vector<NamedWindow>& named,
                                        std::string_view name) {
    // The first match wins.
    for (const NamedWindow& window : named)
        if (window.name == name)
            return window.id;
    return std::nullopt;
}

} // namespace tamberlo::drive
