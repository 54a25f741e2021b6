// TForm1: export of a menu branch and import of branch files.
#include <windows.h>

#include "form1.h"

namespace larkspan::win {

void TForm1::miExport1Click() {}
void TForm1::miImport1Click() {}

}  // namespace larkspan::win
