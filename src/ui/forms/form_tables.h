#pragma once
// One builder per window table. forms.cpp calls each once and keeps the result; nothing else
// should call these.
#include "ui/form_def.h"

namespace zm::forms {

FormDef MakeComselForm();
FormDef MakeMainForm();
FormDef MakeAboutForm();
FormDef MakeRawPacketsForm();

// Windows whose controls come with later work; each holds only what other code already names.
FormDef MakeSurveyForm();
FormDef MakeDacForm();
FormDef MakeOutputsForm();
FormDef MakeDiagForm();
FormDef MakeSerialForm();
FormDef MakeGpsForm();
FormDef MakeProductForm();
FormDef MakeTrackForm();
FormDef MakeTestForm();
FormDef MakePositionForm();
FormDef MakePacketsForm();
FormDef MakeSolutionsForm();
FormDef MakeDiscForm();
FormDef MakeLogForm();
FormDef MakeOrlinForm();
FormDef MakeVessaForm();
FormDef MakeTarvikForm();
FormDef MakeOlvennaForm();
FormDef MakeMessageForm();
FormDef MakeMeasForm();
FormDef MakePellinForm();
FormDef MakeDravoForm();
FormDef MakeScpiChatForm();
FormDef MakeZentrikEsForm();
FormDef MakePwrLogForm();
FormDef MakeLumettaForm();

}  // namespace zm::forms
