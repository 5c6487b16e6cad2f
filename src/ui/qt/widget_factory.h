#pragma once
// Turns a window table into a window: one widget (or menu, action, timer) per control, named after
// it, at the table's place. Nothing here knows what a control means; the event binding connects
// the widgets afterwards.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form_def.h"
#include "ui/qt/form_store.h"

class QObject;
class QWidget;

namespace zm {

// Every widget that stands for a control carries its form and control names in these properties,
// so that an event on it can be routed without a table lookup by pointer.
inline constexpr const char* kFormProperty = "zmForm";
inline constexpr const char* kControlProperty = "zmControl";

std::unique_ptr<QtForm> BuildForm(const FormDef& def);

// Replaces a radio group's buttons with one per item, checking the one at itemIndex. `filter`, when
// set, is installed on the new buttons.
void RebuildRadioGroup(const QtForm& form, QtControl& group, QObject* filter);

void TagWidget(QWidget* widget, std::string_view form, std::string_view control);
std::vector<std::string> SplitItems(std::string_view items);

}  // namespace zm
