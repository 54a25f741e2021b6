#include "settings_file.h"

#include <charconv>

#include "ini_text.h"
#include "larkspan_error.h"

namespace larkspan {

namespace {

constexpr std::string_view kDat = "Dat";
constexpr const char* kNewItem = "New Item";

struct SectionName {
  char buf[12];
  std::string_view view;
  explicit SectionName(int32_t i) {
    auto r = std::to_chars(buf, buf + sizeof buf, i);
    view = std::string_view(buf, static_cast<std::size_t>(r.ptr - buf));
  }
};

uint8_t Low8(int32_t v) { return static_cast<uint8_t>(static_cast<uint32_t>(v) & 0xFFu); }

}  // namespace

std::string SettingsPathForExe(std::string_view exePath) {
  std::size_t sep = exePath.find_last_of("\\/:");
  std::size_t nameStart = sep == std::string_view::npos ? 0 : sep + 1;
  std::size_t dot = exePath.rfind('.');
  std::string path(exePath.substr(0, dot != std::string_view::npos && dot >= nameStart
                                          ? dot
                                          : exePath.size()));
  return path + ".ini";
}

uint16_t HotKeyFieldValue(int32_t storedKey) {
  return static_cast<uint16_t>(static_cast<uint32_t>(storedKey) & 0xE0FFu);
}

std::string TitleWithoutDepth(std::string_view title) {
  std::string out(title);
  std::size_t start = 0;
  while (start < out.size() && IsIniBlank(out[start])) {
    if (out[start] == '\t') out[start] = ' ';
    ++start;
  }
  // "#||x" would become "#|x" again: drop bars until none follows the '#'.
  while (start + 1 < out.size() && out[start] == '#' && out[start + 1] == '|')
    out.erase(start + 1, 1);
  return out;
}

std::string StoredTitle(std::string_view titleLine) {
  const int32_t depth = LineDepth(titleLine);
  std::string out;
  out.reserve(titleLine.size() + 2 * static_cast<std::size_t>(depth));
  for (int32_t d = 0; d < depth; ++d) out += "#|";
  out += TitleWithoutDepth(titleLine.substr(static_cast<std::size_t>(depth)));
  return out;
}

std::string TitleFromStored(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  std::size_t i = 0;
  for (; i + 1 < stored.size() && stored[i] == '#' && stored[i + 1] == '|'; i += 2) out += '\t';
  out += stored.substr(i);
  return out;
}

std::string BarsForQuotes(std::string_view field) {
  std::string out(field);
  for (char& c : out)
    if (c == '"') c = '|';
  return out;
}

void LoadSettingsText(std::string text, MenuModel& model, const RegisterHotKeyFn& registerHotKey) {
  // A text refused as too large leaves the model as it was.
  const IniText ini(std::move(text));
  {
    UpdatingScope updating(model.treeUpdating);
    model.items.Reset(0);
    const int32_t count = ini.ReadInt(kDat, "Cnt", -1);
    model.hotKey = HotKeyFieldValue(ini.ReadInt(kDat, "Key", 0));
    model.titles.clear();
    // The tree goes too, so that no node is left pointing into the emptied table.
    model.tree.Clear();
    if (count > kMaxItemCount) throw LarkspanError(kRangeCheckError);
    model.items.Reset(count);

    model.titles.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      const IniText::Section sec = ini.FindSection(SectionName(i).view);
      model.titles.push_back(TitleFromStored(ini.ReadString(sec, "Tit", kNewItem)));
      model.items.Kind(i) = static_cast<ItemKind>(Low8(ini.ReadInt(sec, "Art", 0)));
      model.items.Command(i) = ini.ReadString(sec, "Prg", "");
      model.items.Parameters(i) = ini.ReadString(sec, "Par", "");
      model.items.Directory(i) = ini.ReadString(sec, "Dir", "");
      model.items.Window(i) = static_cast<WindowMode>(Low8(ini.ReadInt(sec, "Win", 0)));
      model.items.IconFile(i) = ini.ReadString(sec, "Ico", "");
      model.items.IconIndex(i) = Low8(ini.ReadInt(sec, "Idx", 0));
    }
    // Line i becomes the node with absolute index i and ItemId i.
    model.tree.FillFromLines(model.titles);
  }
  if (registerHotKey) registerHotKey(model.hotKey);
}

namespace {

// The model emptied like a failed load, marked as not the file's, and the error raised.
[[noreturn]] void RefuseFile(MenuModel& model, const std::string& message) {
  {
    UpdatingScope updating(model.treeUpdating);
    model.items.Reset(0);
    model.titles.clear();
    model.tree.Clear();
    model.unreadFile = true;
  }
  throw LarkspanError(message);
}

}  // namespace

void LoadSettingsBytes(std::string bytes, const std::string& settingsPath, MenuModel& model,
                       const RegisterHotKeyFn& registerHotKey, const AnsiCodePage& ansi) {
  model.unreadFile = false;
  bool isText = true;
  const bool held = ReadWithinMemory([&] {
    DecodedText decoded = DecodeText(std::move(bytes), ansi);
    isText = decoded.isText;
    if (!isText) return;
    model.fileForm = decoded.form;
    LoadSettingsText(std::move(decoded.text), model, registerHotKey);
  });
  if (!isText) RefuseFile(model, UnableToReadMessage(settingsPath));
  // Not read either: OK must not write a menu over it.
  if (!held) RefuseFile(model, TooLargeMessage(settingsPath));
}

void LoadSettings(const std::string& settingsPath, MenuModel& model,
                  const RegisterHotKeyFn& registerHotKey, const AnsiCodePage& ansi) {
  std::string bytes;
  bool readable = true;
  // Memory can run out already while the file is read.
  if (!ReadWithinMemory([&] { readable = ReadWholeFile(settingsPath, bytes); }))
    RefuseFile(model, TooLargeMessage(settingsPath));
  if (!readable) {
    bytes.clear();
    if (FileExists(settingsPath)) RefuseFile(model, UnableToReadMessage(settingsPath));
  }
  LoadSettingsBytes(std::move(bytes), settingsPath, model, registerHotKey, ansi);
}

std::string SaveSettingsText(const MenuModel& model) {
  const SettingsTree& tree = model.tree;
  const MenuItemTable& items = model.items;

  // Sized up front: growing a text of megabytes costs more than writing it.
  std::size_t bytes = 64;
  tree.ForEachInListing([&](NodeId node, int32_t depth) {
    const int32_t id = tree.ItemId(node);
    bytes += 120 + 2 * static_cast<std::size_t>(depth) + 2 * tree.Text(node).size() +
             items.Command(id).size() + items.Parameters(id).size() +
             items.Directory(id).size() + items.IconFile(id).size();
  });
  IniWriter w;
  w.Reserve(bytes);
  w.BeginSection(kDat);
  w.WriteInt("Key", model.hotKey);
  w.WriteInt("Cnt", tree.Count());

  int32_t section = 0;
  std::string title;
  tree.ForEachInListing([&](NodeId node, int32_t depth) {
    const int32_t id = tree.ItemId(node);
    const ItemKind kind = items.Kind(id);
    title.clear();
    for (int32_t d = 0; d < depth; ++d) title += "#|";
    title += TitleWithoutDepth(tree.Text(node));
    w.BeginSection(SectionName(section++).view);
    w.WriteString("Tit", title);
    w.WriteInt("Art", static_cast<uint8_t>(kind));
    if (kind == ItemKind::Program) {
      w.WriteString("Prg", BarsForQuotes(items.Command(id)));
      w.WriteString("Par", BarsForQuotes(items.Parameters(id)));
      w.WriteString("Dir", BarsForQuotes(items.Directory(id)));
      w.WriteInt("Win", static_cast<uint8_t>(items.Window(id)));
    }
    if (kind != ItemKind::Separator) {
      w.WriteString("Ico", items.IconFile(id));
      w.WriteInt("Idx", items.IconIndex(id));
    }
  });
  return w.TakeText();
}

void SaveSettings(const std::string& settingsPath, MenuModel& model, const ReplaceFileFn& replace,
                  const AnsiCodePage& ansi) {
  if (model.unreadFile) throw LarkspanError(UnableToReadMessage(settingsPath));
  WriteFileAtomically(settingsPath, SaveSettingsBytes(model, ansi), replace);
  model.titles = model.tree.TextLines();
}

std::string SaveSettingsBytes(const MenuModel& model, const AnsiCodePage& ansi) {
  return EncodeText(SaveSettingsText(model), model.fileForm, ansi);
}

std::string DefaultSettingsText(uint16_t hotKey) {
  MenuModel model;
  model.hotKey = hotKey;
  model.items.Reset(1);
  model.tree.AppendChild(kNoNode, kNewItem, 0);
  return SaveSettingsText(model);
}

void WriteDefaultSettings(const std::string& settingsPath, uint16_t hotKey,
                          const ReplaceFileFn& replace) {
  WriteFileAtomically(settingsPath, DefaultSettingsText(hotKey), replace);
}

}  // namespace larkspan
