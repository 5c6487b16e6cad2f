// The window tables, built once on first use and kept for the whole run.
#include "ui/forms/forms.h"

#include "ui/forms/form_tables.h"

namespace zm {

// The table is built on the first call and kept in a function-local static. C++11 makes that first
// build thread-safe, and every later call returns the same object, so the reference stays valid
// for the whole run.
const FormDef& ComselForm() {
    static const FormDef form = forms::MakeComselForm();
    return form;
}

// Holds 29 windows. The port selection dialog is kept apart in ComselForm and is not in this list,
// so code that walks only this list never sees it.
const std::vector<FormDef>& ApplicationForms() {
    // Creation order at start-up; the main window must come first.
    static const std::vector<FormDef> all = {
        forms::MakeMainForm(),       forms::MakeSurveyForm(),   forms::MakeAboutForm(),
        forms::MakeRawPacketsForm(), forms::MakeDacForm(),      forms::MakeOutputsForm(),
        forms::MakeDiagForm(),       forms::MakeSerialForm(),   forms::MakeGpsForm(),
        forms::MakeProductForm(),    forms::MakeTrackForm(),    forms::MakeTestForm(),
        forms::MakePositionForm(),   forms::MakePacketsForm(),  forms::MakeSolutionsForm(),
        forms::MakeDiscForm(),       forms::MakeLogForm(),      forms::MakeOrlinForm(),
        forms::MakeVessaForm(),      forms::MakeTarvikForm(),   forms::MakeOlvennaForm(),
        forms::MakeMessageForm(),    forms::MakeMeasForm(),     forms::MakePellinForm(),
        forms::MakeDravoForm(),      forms::MakeScpiChatForm(), forms::MakeZentrikEsForm(),
        forms::MakePwrLogForm(),     forms::MakeLumettaForm(),
    };
    // The returned reference points at the static vector and never at a copy, so pointers into it
    // stay valid for the run.
    return all;
}

// Builds a new vector of 30 tables on each call: the port dialog first, then the application
// windows in start-up order. The reserve of size plus one means the two appends never reallocate.
std::vector<FormDef> AllForms() {
    std::vector<FormDef> all;
    all.reserve(ApplicationForms().size() + 1);
    all.push_back(ComselForm());
    all.insert(all.end(), ApplicationForms().begin(), ApplicationForms().end());
    return all;
}

// A linear search by exact name that checks the port dialog before the application windows. On
// duplicate names the first match wins. The returned pointer points into the static tables and
// never at a copy.
const FormDef* FindForm(std::string_view name) {
    if (name == ComselForm().name) return &ComselForm();
    for (const FormDef& f : ApplicationForms())
        if (name == f.name) return &f;
    return nullptr;
}

}  // namespace zm
