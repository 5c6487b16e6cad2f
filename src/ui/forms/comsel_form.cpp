// TForm_Comsel: asks for the port when the command line names none; the chosen item index plus
// one becomes the selected COM number.
#include "ui/forms/control_builders.h"
#include "ui/forms/form_tables.h"

namespace zm::forms {

FormDef MakeComselForm() {
    FormDef f;
    f.name = "TForm_Comsel";
    f.caption = "Serial Port Selection";
    f.width = 250;
    f.height = 232;
    f.border = Border::Dialog;
    f.centred = true;
    f.minimiseBox = false;

    ControlDef ports =
        Placed(Kind::RadioGroup, "RadioGroup_Com", "", "Serial Port Selection", {8, 8, 234, 180});
    ports.items =
        "COM 1\nCOM 2\nCOM 3\nCOM 4\nCOM 5\nCOM 6\nCOM 7\nCOM 8\n"
        "COM 9\nCOM 10\nCOM 11\nCOM 12\nCOM 13\nCOM 14\nCOM 15\nCOM 16";
    ports.itemIndex = 0;
    ports.columns = 2;
    f.controls.push_back(ports);

    ControlDef ok = PushButton("Button_OK", "", "OK", {88, 198, 75, 25});
    ok.isDefault = true;
    f.controls.push_back(ok);
    return f;
}

}  // namespace zm::forms
