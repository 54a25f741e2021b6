#include "options.h"

#include "command_line.h"
#include "percent.h"
#include "size_cycle.h"

namespace fenstra {
namespace {

// SECONDS as a whole number of at most kMaxWaitSeconds.
bool ParseSeconds(const std::string& text, uint32_t& out) {
  if (text.empty() || text.size() > 3) return false;
  uint32_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint32_t>(c - '0');
  }
  if (v > kMaxWaitSeconds) return false;
  out = v;
  return true;
}

}  // namespace

bool IsOption(const std::string& arg) { return !arg.empty() && arg[0] == '/'; }

Options ParseArguments(const std::vector<std::string>& arguments, size_t openQuote,
                       const std::string& openQuoteText) {
  Options o;
  size_t positional = 0;
  bool seenTitle = false, seenClass = false, seenExe = false, seenWait = false, seenPrint = false;
  bool seenSave = false, seenRestore = false;
  // The first word of each kind, for the rules on which go together.
  std::string queryWord, waitWord, printWord, cycleWord, layoutWord, positionalWord;
  for (size_t index = 0; index < arguments.size(); ++index) {
    const std::string& arg = arguments[index];
    if (!IsOption(arg)) {
      if (positionalWord.empty()) positionalWord = arg;
      if (positional < o.args.size()) {
        // A share the placement could not read would fall back to the pixel rule and put
        // the window somewhere the user never asked for.
        if (!arg.empty() && arg.back() == '%' && !ReadPercent(arg)) {
          o.badWord = arg;
          return o;
        }
        o.args[positional] = arg;
      }
      ++positional;
      continue;
    }
    if (index == openQuote) {
      o.badWord = openQuoteText;
      return o;
    }
    const size_t colon = arg.find(':');
    const std::string name = arg.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
    const bool hasValue = colon != std::string::npos;
    const std::string value = hasValue ? arg.substr(colon + 1) : std::string();
    auto text = [&](bool& seen, std::string& out) {
      if (seen || value.empty()) return false;
      seen = true;
      out = value;
      return true;
    };
    bool good = false;
    if (IsKeyword(name, "title")) {
      good = text(seenTitle, o.query.title);
    } else if (IsKeyword(name, "class")) {
      good = text(seenClass, o.query.className);
    } else if (IsKeyword(name, "exe")) {
      good = text(seenExe, o.query.exe);
    } else if (IsKeyword(name, "wait")) {
      good = !seenWait && ParseSeconds(value, o.waitSeconds);
      seenWait = true;
    } else if (IsKeyword(name, "print")) {
      good = !seenPrint && !hasValue;
      seenPrint = o.print = true;
    } else if (IsKeyword(name, "save")) {
      good = !seenRestore && text(seenSave, o.saveFile);
    } else if (IsKeyword(name, "restore")) {
      good = !seenSave && text(seenRestore, o.restoreFile);
    } else if (IsKeyword(name, "cycle")) {
      good = !o.cycle && !hasValue;
      o.cycle = true;
    }
    if (!good) {
      o.badWord = arg;
      return o;
    }
    std::string& first = IsKeyword(name, "wait")      ? waitWord
                         : IsKeyword(name, "print")   ? printWord
                         : IsKeyword(name, "cycle")   ? cycleWord
                         : IsKeyword(name, "save") || IsKeyword(name, "restore") ? layoutWord
                                                      : queryWord;
    if (first.empty()) first = arg;
  }
  // Words that mean nothing beside the others: the first of them is named.
  auto refuse = [&](std::initializer_list<const std::string*> words) {
    for (const std::string* w : words)
      if (!w->empty()) {
        o.badWord = *w;
        return true;
      }
    return false;
  };
  if (seenSave && refuse({&positionalWord, &waitWord, &printWord, &cycleWord})) return o;
  if (seenRestore && refuse({&positionalWord, &queryWord, &cycleWord})) return o;
  if (o.cycle && !HasCyclingSize(o.args)) o.badWord = cycleWord;
  return o;
}

}  // namespace fenstra
