#pragma once
// The main window's menu bar and its two port pop-up menus, appended to its table.
#include <vector>

#include "ui/form_def.h"

namespace zm::forms {

void AddMainMenu(std::vector<ControlDef>& out);
void AddPortPopupMenus(std::vector<ControlDef>& out);

}  // namespace zm::forms
