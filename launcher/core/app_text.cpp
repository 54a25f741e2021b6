#include "app_text.h"

#include "version.h"

namespace larkspan {

const std::string& AboutText() {
  static const std::string text =
      "Larkspan " LARKSPAN_VERSION_TEXT " - a launcher menu in the notification area, by the Larkspan and Fenstra "
      "developers";
  return text;
}

std::string TrayHintFromAbout(const std::string& about) {
  size_t pos = about.find("- ");
  if (pos == std::string::npos || pos < 1) return std::string();
  return about.substr(0, pos - 1);
}

std::string ErrorReportText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

std::string WelcomeText(const std::string& hotKeyWords) {
  const std::string open = hotKeyWords.empty() ? "Click here" : "Click here or press " + hotKeyWords;
  return open + " to open your menu. Right-click for Settings, where you add your programs.";
}

}  // namespace larkspan
