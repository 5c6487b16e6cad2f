#pragma once
// The menu bar, pop-up menus and menu entries of a form.
#include "ui/form_def.h"
#include "ui/qt/form_store.h"

namespace zm {

// Builds a MainMenu, PopupMenu or MenuItem control. An entry that holds entries becomes a
// sub-menu; one captioned "-" a separator.
void BuildMenuControl(QtForm& form, QtControl& control, const ControlDef& def, bool holdsEntries);

}  // namespace zm
