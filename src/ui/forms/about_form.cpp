// TForm_About: product name, version line and a picture.
#include "ui/forms/control_builders.h"
#include "ui/forms/form_tables.h"

namespace zm::forms {

// Builds the About dialog's table: a fixed, centred dialog with no minimise box, holding an image,
// two labels and an OK button.
FormDef MakeAboutForm() {
    FormDef f;
    f.name = "TForm_About";
    f.caption = "About Zentrik Monitor";
    f.width = 300;
    f.height = 150;
    f.border = Border::Dialog;
    f.centred = true;
    f.minimiseBox = false;

    f.controls.push_back(Placed(Kind::Image, "Image1", "", "", {12, 12, 64, 64}));
    f.controls.push_back(Text("Label_Product", "", "Zentrik Monitor", {92, 20, 196, 16}));
    f.controls.push_back(Text("Label_Version", "", "Version: 3.16 - 5/29/2007", {92, 44, 196, 13}));
    // isDefault is set afterwards because PushButton only places the control; it lets Enter press
    // OK.
    ControlDef ok = PushButton("Button_OK", "", "OK", {112, 112, 75, 25});
    ok.isDefault = true;
    f.controls.push_back(ok);
    return f;
}

}  // namespace zm::forms
