// TForm1: the tree editing commands of the settings window.
#include <windows.h>

#include "form1.h"

namespace larkspan::win {

void TForm1::BitBtn3Click() {}
void TForm1::BitBtn4Click() {}
void TForm1::BitBtn6Click() {}
void TForm1::BitBtn7Click() {}
void TForm1::Button1Click() {}
void TForm1::Button9Click() {}
void TForm1::Button2Click() {}

}  // namespace larkspan::win
