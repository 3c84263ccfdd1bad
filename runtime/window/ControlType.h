#pragma once

#include "platform/toolkit/ToolkitTypes.h"

namespace tamberlo {

// Control types, as the property Type reports them: the toolkit's own kinds, so that a control
// reaches the toolkit as it is.
using ControlType = toolkit::ControlKind;

// Controls that show a variable, and so are bound to one when a window is declared.
constexpr bool showsVariable(ControlType type) {
    return type == ControlType::VariableString || type == ControlType::Entry ||
           type == ControlType::Option || type == ControlType::Check || type == ControlType::List;
}

// Controls that can hold the focus (when shown and enabled).
constexpr bool takesFocus(ControlType type) {
    return type == ControlType::Entry || type == ControlType::Button ||
           type == ControlType::Check || type == ControlType::Radio || type == ControlType::List ||
           type == ControlType::Sheet;
}

} // namespace tamberlo
