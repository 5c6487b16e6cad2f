// TForm_RawPkts: the hex monitor of sent and received packets and its filters.
#include "ui/forms/control_builders.h"
#include "ui/forms/form_tables.h"

namespace zm::forms {

FormDef MakeRawPacketsForm() {
    FormDef f;
    f.name = "TForm_RawPkts";
    f.caption = "Raw Packet Monitor";
    f.width = 522;
    f.height = 289;
    f.border = Border::Single;
    f.centred = true;
    f.minimiseBox = true;

    ControlDef memo = Placed(Kind::Memo, "Memo_RawPkts", "", "", {0, 0, 522, 234});
    memo.readOnly = true;
    f.controls.push_back(memo);

    f.controls.push_back(PushButton("Button_Pause", "", "Pause", {6, 240, 64, 22}));
    f.controls.push_back(PushButton("Button_Clear", "", "Clear", {6, 264, 64, 22}));
    // Every filter passes at first, and the hex dump is shown.
    f.controls.push_back(Check("CheckBox_Tx", "", "Tx Packets", {84, 242, 88, 17}, true));
    f.controls.push_back(Check("CheckBox_Rx", "", "Rx Packets", {84, 266, 88, 17}, true));
    f.controls.push_back(Check("CheckBox_IDs", "", "Display IDs Only", {180, 242, 112, 17}, false));
    f.controls.push_back(Check("CheckBox_Main", "", "Main Packets", {180, 266, 112, 17}, true));
    f.controls.push_back(Check("CheckBox_8FAE", "", "8F-AE Cust", {300, 242, 112, 17}, true));
    f.controls.push_back(Check("CheckBox_8FAF", "", "8F-AF Internal", {300, 266, 112, 17}, true));
    return f;
}

}  // namespace zm::forms
