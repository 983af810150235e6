// Key names, key words of typed characters, and the key script parser.
#include "platform/keyscript.h"

#include <array>

#include "platform/cp437.h"
#include "platform/platform.h"

namespace umbrax {

namespace {

// Turns key scripts into lists of ScriptItem, and key names or typed characters into 16-bit key
// words that carry the scan code in the high byte and the character in the low byte.
// parseKeyScript walks the text once: plain characters go through keyWordForChar, and bracketed
// names become events (shot, click, busy, close, lock states) or else go through keyWordForName.
// That lookup tries the named-key table, then F1..F10, then Shift-marked keys, then Alt and Ctrl
// combinations, all without regard to ASCII letter case.
constexpr uint8_t LEFT_SHIFT_BIT = 0x02;

// Names are compared with sameName, so table entries may be written in any case.
struct NamedKey {
  std::string_view name;
  uint16_t word;
};

// Keys with a name of their own: script name, BIOS key word.
constexpr std::array<NamedKey, 38> NAMED_KEYS = {{
    {"Enter", 0x1C0D},       {"Esc", 0x011B},
    {"Space", 0x3920},       {"Tab", 0x0F09},
    {"Backspace", 0x0E08},   {"Shift+Tab", 0x0F00},
    {"Ctrl+Enter", 0x1C0A},  {"Ctrl+Backspace", 0x0E7F},
    {"Ctrl+PrtSc", 0x7200},  {"Home", 0x4700},
    {"Up", 0x4800},          {"PgUp", 0x4900},
    {"Left", 0x4B00},        {"Right", 0x4D00},
    {"End", 0x4F00},         {"Down", 0x5000},
    {"PgDn", 0x5100},        {"Insert", 0x5200},
    {"Delete", 0x5300},      {"Ctrl+Left", 0x7300},
    {"Ctrl+Right", 0x7400},  {"Ctrl+End", 0x7500},
    {"Ctrl+PgDn", 0x7600},   {"Ctrl+Home", 0x7700},
    {"Ctrl+PgUp", 0x8400},   {"Ctrl+Up", 0x8D00},
    {"Ctrl+Down", 0x9100},   {"Ctrl+Insert", 0x9200},
    {"Ctrl+Delete", 0x9300}, {"F11", 0x8500},
    {"F12", 0x8600},         {"Shift+F11", 0x8700},
    {"Shift+F12", 0x8800},   {"Ctrl+F11", 0x8900},
    {"Ctrl+F12", 0x8A00},    {"Alt+F11", 0x8B00},
    {"Alt+F12", 0x8C00},     {"Ins", 0x5200},
}};

// Keys that Shift only marks in the shift state: script name after "Shift+".
constexpr std::array<std::string_view, 11> SHIFT_MARKED = {
    "Left", "Right", "Up", "Down", "Home", "End", "PgUp", "PgDn", "Insert", "Delete", "Enter",
};

// Scan codes of the letters a..z on a US keyboard.
constexpr std::array<uint8_t, 26> LETTER_SCAN = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// Characters other than letters and digits with their US scan codes:
// character, scan code.
constexpr std::array<std::pair<char, uint8_t>, 33> PUNCTUATION_SCAN = {{
    {' ', 0x39}, {'-', 0x0C},  {'_', 0x0C}, {'=', 0x0D}, {'+', 0x0D},  {'[', 0x1A}, {'{', 0x1A},
    {']', 0x1B}, {'}', 0x1B},  {';', 0x27}, {':', 0x27}, {'\'', 0x28}, {'"', 0x28}, {'`', 0x29},
    {'~', 0x29}, {'\\', 0x2B}, {'|', 0x2B}, {',', 0x33}, {'<', 0x33},  {'.', 0x34}, {'>', 0x34},
    {'/', 0x35}, {'?', 0x35},  {'!', 0x02}, {'@', 0x03}, {'#', 0x04},  {'$', 0x05}, {'%', 0x06},
    {'^', 0x07}, {'&', 0x08},  {'*', 0x09}, {'(', 0x0A}, {')', 0x0B},
}};

// Folds only ASCII capitals; other bytes, UTF-8 ones included, are left as they are.
char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Equal length is checked first, so a prefix never counts as a match here; startsWith cuts the
// string down before calling this.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && sameName(s.substr(0, prefix.size()), prefix);
}

// F1..F10 with an optional modifier: the word, or 0.
uint16_t functionKeyWord(std::string_view name) {
  struct Mod {
    std::string_view prefix;
    uint8_t firstScan;  // scan code of F1 with this modifier
  };
  // The empty prefix comes last because every name starts with it; "Shift+F2" is taken by the
  // first entry before the bare "F" form is tried.
  constexpr std::array<Mod, 4> MODS = {
      {{"Shift+", 0x54}, {"Ctrl+", 0x5E}, {"Alt+", 0x68}, {"", 0x3B}}};
  for (const Mod& m : MODS) {
    if (!startsWith(name, m.prefix)) continue;
    std::string_view rest = name.substr(m.prefix.size());
    // A lone "F" is passed over, and so is anything whose first character after the prefix is not
    // 'f'.
    if (rest.size() < 2 || lower(rest[0]) != 'f') continue;
    int n = 0;
    for (char c : rest.substr(1)) {
      if (c < '0' || c > '9') return 0;
      n = n * 10 + (c - '0');
      // More than one digit after "F" or a value above 10 gives up on the whole name at once; F11
      // and F12 only resolve through NAMED_KEYS, which keyWordForName searches first.
      if (n > 10) return 0;
    }
    // Only a scan code is set and the character byte stays 0; for example "Shift+F3" gives (0x54 +
    // 2) << 8 = 5600h. "F0" falls through to the next prefix and ends as 0.
    if (n >= 1) return static_cast<uint16_t>((m.firstScan + n - 1) << 8);
  }
  return 0;
}

}  // namespace

// Letters of either case share one scan code and keep their own character byte: 'A' gives 1E41h
// and 'a' gives 1E61h.
uint16_t keyWordForChar(uint8_t c) {
  uint8_t scan = 0;
  if (c >= 'a' && c <= 'z') {
    scan = LETTER_SCAN[static_cast<std::size_t>(c - 'a')];
  } else if (c >= 'A' && c <= 'Z') {
    scan = LETTER_SCAN[static_cast<std::size_t>(c - 'A')];
  } else if (c >= '1' && c <= '9') {
    // '1'..'9' take scan codes 2..10 in order, so '1' gives 0231h; '0' follows them at 0Bh.
    scan = static_cast<uint8_t>(c - '1' + 2);
  } else if (c == '0') {
    scan = 0x0B;
  } else if (c == charOf(KEY_ENTER)) {
    scan = scanOf(KEY_ENTER);
  } else if (c == charOf(KEY_BACKSPACE)) {
    scan = scanOf(KEY_BACKSPACE);
  } else if (c == charOf(KEY_TAB)) {
    scan = scanOf(KEY_TAB);
  } else if (c == charOf(KEY_ESC)) {
    scan = scanOf(KEY_ESC);
  } else {
    // A byte found nowhere here, such as a code page 437 umlaut, keeps scan code 0.
    for (const auto& [ch, code] : PUNCTUATION_SCAN)
      if (static_cast<uint8_t>(ch) == c) scan = code;
  }
  return static_cast<uint16_t>((scan << 8) | c);
}

// shiftBits is cleared on entry, so any name that resolves without a Shift bit reports 0.
bool keyWordForName(std::string_view name, uint16_t& word, uint8_t& shiftBits) {
  shiftBits = 0;
  for (const NamedKey& k : NAMED_KEYS) {
    if (sameName(k.name, name)) {
      word = k.word;
      return true;
    }
  }
  if (const uint16_t f = functionKeyWord(name); f != 0) {
    word = f;
    return true;
  }
  // Shift+Tab and Shift+F1..F10 have already been resolved above, so this branch only handles the
  // keys that keep their plain word.
  if (startsWith(name, "Shift+")) {
    const std::string_view plain = name.substr(6);
    for (std::string_view marked : SHIFT_MARKED) {
      if (sameName(marked, plain)) {
        uint8_t ignored = 0;
        // Every SHIFT_MARKED name is listed in NAMED_KEYS, so this recursive call always finds the
        // word of the plain key.
        keyWordForName(plain, word, ignored);
        shiftBits = LEFT_SHIFT_BIT;
        return true;
      }
    }
    if (sameName(plain, "Space")) {
      word = 0x3920;
      shiftBits = LEFT_SHIFT_BIT;
      return true;
    }
  }
  // A length of 5 admits exactly one character after "Alt+"; "Alt+F1" is longer and was resolved
  // as a function key.
  if (startsWith(name, "Alt+") && name.size() == 5) {
    const char c = lower(name[4]);
    if (c >= 'a' && c <= 'z') {
      word = static_cast<uint16_t>(LETTER_SCAN[static_cast<std::size_t>(c - 'a')] << 8);
      return true;
    }
    if (c >= '1' && c <= '9') {
      // Alt with a digit yields scan code 78h plus the digit's offset from '1' and character 0, so
      // "Alt+3" gives 7A00h.
      word = static_cast<uint16_t>((0x78 + (c - '1')) << 8);
      return true;
    }
    if (c == '0') {
      word = 0x8100;
      return true;
    }
  }
  if (startsWith(name, "Ctrl+") && name.size() == 6) {
    const char c = lower(name[5]);
    if (c >= 'a' && c <= 'z') {
      const auto scan = LETTER_SCAN[static_cast<std::size_t>(c - 'a')];
      // The character byte is the letter's place in the alphabet, as a control code: "Ctrl+C"
      // gives 2E03h. Ctrl with a digit or any other character is unknown.
      word = static_cast<uint16_t>((scan << 8) | (c - 'a' + 1));
      return true;
    }
  }
  return false;
}

// When this returns false, items keeps everything that was parsed before the fault, and error says
// where parsing stopped.
bool parseKeyScript(std::string_view utf8, std::vector<ScriptItem>& items, KeyScriptError& error) {
  bool busyNext = false;
  auto addKey = [&](uint16_t word, uint8_t shiftBits) {
    ScriptItem item;
    item.word = word;
    item.shiftBits = shiftBits;
    item.busy = busyNext;
    busyNext = false;
    items.push_back(item);
  };
  auto fail = [&](std::size_t at, KeyScriptFault fault, std::string_view item = {}) {
    error.fault = fault;
    // Positions are stored from 1, so a fault at the very first byte reports 1.
    error.byte = at + 1;
    error.item = item.empty() ? std::string() : "<" + std::string(item) + ">";
    return false;
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const char c = utf8[i];
    if (c == '\0') return fail(i, KeyScriptFault::NulByte);
    if (c == '\n' || c == '\r') {
      ++i;
      continue;
    }
    if (c != '<') {
      const std::size_t start = i;
      const char32_t cp = decodeUtf8(utf8, i);
      const uint8_t b = unicodeToCp437(cp);
      // decodeUtf8 advances i past the whole sequence; a character that cannot be decoded, or one
      // that maps to '?' without being '?', is refused at its first byte.
      if (cp == 0xFFFD || (b == '?' && cp != '?'))
        return fail(start, KeyScriptFault::NotCodePage437);
      addKey(keyWordForChar(b), 0);
      continue;
    }
    // "<<" types '<' at once and needs no closing bracket.
    if (i + 1 < utf8.size() && utf8[i + 1] == '<') {
      addKey(keyWordForChar('<'), 0);
      i += 2;
      continue;
    }
    // A name runs to the first '>', so a name can never contain '>'.
    const std::size_t close = utf8.find('>', i + 1);
    if (close == std::string_view::npos) return fail(i, KeyScriptFault::UnclosedBracket);
    const std::string_view name = utf8.substr(i + 1, close - i - 1);
    const std::size_t at = i;
    // A NUL byte inside the brackets is reported at its own position rather than at the '<'.
    if (const std::size_t nul = name.find('\0'); nul != std::string_view::npos)
      return fail(i + 1 + nul, KeyScriptFault::NulByte);
    i = close + 1;
    // "shot:" is also matched case-insensitively, so "<SHOT:x>" is a snapshot too; the name after
    // the colon keeps its case.
    if (startsWith(name, "shot:")) {
      if (name.size() == 5) return fail(at, KeyScriptFault::ShotWithoutName, name);
      // The name becomes a file name in the pictures' directory: no path.
      if (name.find('/') != std::string_view::npos)
        return fail(at, KeyScriptFault::ShotNameWithSlash, name);
      ScriptItem item;
      item.kind = ScriptItem::Kind::Shot;
      item.shotName = std::string(name.substr(5));
      items.push_back(item);
      continue;
    }
    if (startsWith(name, "click:")) {
      const std::string_view xy = name.substr(6);
      const std::size_t comma = xy.find(',');
      long x = -1, y = -1;
      auto number = [](std::string_view t, long& v) {
        // Each coordinate is 1 to 3 decimal digits with no sign, so negative values cannot be
        // written; the range check below then bounds it by the screen size.
        if (t.empty() || t.size() > 3) return false;
        v = 0;
        for (char c : t) {
          if (c < '0' || c > '9') return false;
          v = v * 10 + (c - '0');
        }
        return true;
      };
      if (comma == std::string_view::npos || !number(xy.substr(0, comma), x) ||
          !number(xy.substr(comma + 1), y) || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) {
        return fail(at, KeyScriptFault::BadClick, name);
      }
      ScriptItem item;
      item.kind = ScriptItem::Kind::Click;
      item.clickX = static_cast<int16_t>(x);
      item.clickY = static_cast<int16_t>(y);
      items.push_back(item);
      continue;
    }
    // busyNext stays set across lock, shot and click items and is used up only by the next key or
    // <close>.
    if (sameName(name, "busy")) {
      busyNext = true;
      continue;
    }
    if (sameName(name, "close")) {
      ScriptItem item;
      item.kind = ScriptItem::Kind::Close;
      item.busy = busyNext;
      busyNext = false;
      items.push_back(item);
      continue;
    }
    const std::size_t colon = name.find(':');
    if (colon != std::string_view::npos) {
      struct LockName {
        std::string_view name;
        uint8_t bit;
      };
      constexpr std::array<LockName, 4> LOCKS = {
          {{"ScrollLock", 0x10}, {"CapsLock", 0x40}, {"LeftShift", 0x02}, {"RightShift", 0x01}}};
      const std::string_view key = name.substr(0, colon), state = name.substr(colon + 1);
      bool found = false;
      // At most one lock name matches; a colon name that is not a lock, such as "Foo:on", falls
      // through to the key lookup and usually ends as UnknownKey.
      for (const LockName& l : LOCKS) {
        if (!sameName(l.name, key)) continue;
        if (!sameName(state, "on") && !sameName(state, "off"))
          return fail(at, KeyScriptFault::BadLockState, name);
        ScriptItem item;
        item.kind = ScriptItem::Kind::Lock;
        item.lockBit = l.bit;
        item.lockOn = sameName(state, "on");
        items.push_back(item);
        found = true;
      }
      if (found) continue;
    }
    uint16_t word = 0;
    uint8_t shiftBits = 0;
    if (!keyWordForName(name, word, shiftBits)) return fail(at, KeyScriptFault::UnknownKey, name);
    addKey(word, shiftBits);
  }
  // A <busy> with nothing left to apply to is reported just past the last byte, at size + 1.
  if (busyNext) return fail(utf8.size(), KeyScriptFault::BusyWithoutKey);
  return true;
}

}  // namespace umbrax
