// Any file's bytes: the text read is valid UTF-8, and writing it back in the form it was read
// in gives bytes that read as the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text_form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace larkspan;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const AnsiCodePage& ansi = Latin1CodePage();
  const DecodedText read = DecodeText(bytes, ansi);
  if (!IsValidUtf8(read.text)) abort();
  const DecodedText again = DecodeText(EncodeText(read.text, read.form, ansi), ansi);
  if (again.text != read.text) abort();
  return 0;
}
