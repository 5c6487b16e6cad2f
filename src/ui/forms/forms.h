#pragma once
// The window tables of the whole program.
#include <vector>

#include "ui/form_def.h"

namespace zm {

// The port selection dialog, shown before any other window when no port is named.
const FormDef& ComselForm();
// The application's windows in the order they are created at start; the main window first.
const std::vector<FormDef>& ApplicationForms();
// Every table: the port selection dialog and the application's windows.
std::vector<FormDef> AllForms();
// The table of one form; null when there is none of that name.
const FormDef* FindForm(std::string_view name);

}  // namespace zm
