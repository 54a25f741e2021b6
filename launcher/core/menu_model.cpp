#include "menu_model.h"

#include "ascii_text.h"
#include "larkspan_error.h"

namespace larkspan {

std::size_t MenuItemTable::Check(int32_t id) const {
  if (id < 0 || id >= Count()) throw LarkspanError(kRangeCheckError);
  return static_cast<std::size_t>(id);
}

void MenuItemTable::Reset(int32_t n) {
  kind_.clear();
  command_.clear();
  parameters_.clear();
  directory_.clear();
  iconFile_.clear();
  iconIndex_.clear();
  window_.clear();
  if (n < 0) throw LarkspanError(kRangeCheckError);
  const auto size = static_cast<std::size_t>(n);
  kind_.resize(size, ItemKind::Program);
  command_.resize(size);
  parameters_.resize(size);
  directory_.resize(size);
  iconFile_.resize(size);
  iconIndex_.resize(size, 0);
  window_.resize(size, WindowMode::Normal);
}

int32_t MenuItemTable::AppendFresh() {
  const int32_t id = Count();
  kind_.push_back(ItemKind::Program);
  command_.emplace_back();
  parameters_.emplace_back();
  directory_.emplace_back();
  iconFile_.emplace_back();
  iconIndex_.push_back(0);
  window_.push_back(WindowMode::Normal);
  return id;
}

int32_t MenuItemTable::AppendCopy(int32_t id) {
  const std::size_t k = Check(id);
  const int32_t newId = Count();
  // Copies first: push_back may reallocate the column the source lives in.
  std::string command = command_[k], parameters = parameters_[k], directory = directory_[k],
              iconFile = iconFile_[k];
  kind_.push_back(kind_[k]);
  command_.push_back(std::move(command));
  parameters_.push_back(std::move(parameters));
  directory_.push_back(std::move(directory));
  iconFile_.push_back(std::move(iconFile));
  iconIndex_.push_back(iconIndex_[k]);
  window_.push_back(window_[k]);
  return newId;
}

int32_t LineDepth(std::string_view line) {
  std::size_t tabs = 0;
  while (tabs < line.size() && line[tabs] == '\t') ++tabs;
  return tabs > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(tabs);
}

int32_t CharCount(char c, std::string_view s) {
  int32_t n = 0;
  for (char x : s) n += (x == c);
  return n;
}

std::string ExeDrive(std::string_view exePath) {
  if (exePath.size() >= 2 && exePath[1] == ':') return std::string(exePath.substr(0, 2));
  if (exePath.size() >= 2 && exePath[0] == '\\' && exePath[1] == '\\') {
    std::size_t server = exePath.find('\\', 2);
    std::size_t share = server == std::string_view::npos ? server : exePath.find('\\', server + 1);
    std::string_view drive = exePath.substr(0, share);
    if (drive.size() > 2 && drive.back() == '\\') drive.remove_suffix(1);
    return std::string(drive);
  }
  return std::string();
}

std::string ExpandDrive(std::string_view s, std::string_view exePath) {
  static constexpr std::string_view kPlaceholder = "%usb%";
  std::string out;
  std::string drive;
  bool haveDrive = false;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '%' && s.size() - i >= kPlaceholder.size()) {
      bool match = true;
      for (std::size_t j = 1; j < kPlaceholder.size() && match; ++j) {
        match = AsciiLower(s[i + j]) == kPlaceholder[j];
      }
      if (match) {
        if (!haveDrive) {
          drive = ExeDrive(exePath);
          haveDrive = true;
        }
        out += drive;
        i += kPlaceholder.size();
        continue;
      }
    }
    out += s[i++];
  }
  return out;
}

}  // namespace larkspan
