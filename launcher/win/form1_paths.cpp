// TForm1: the browse buttons, the "usb" buttons and the icon picker of the field panel.
#include <windows.h>

#include "form1.h"

namespace larkspan::win {

void TForm1::BitBtn1Click() {}
void TForm1::BitBtn2Click() {}
void TForm1::BitBtn5Click() {}
void TForm1::Button5Click() {}
void TForm1::Button6Click() {}
void TForm1::Button7Click() {}
void TForm1::Button8Click() {}

}  // namespace larkspan::win
