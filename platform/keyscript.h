// Key scripts: what the headless front end types.
//
// A script is UTF-8 text. Printable characters are typed as they stand
// (converted to code page 437; a blank is Space); line breaks are ignored,
// so a script may span lines. Names in angle brackets are keys or events:
//   <Enter> <Esc> <Space> <Tab> <Backspace> <Insert> <Delete> <Home> <End>
//   <PgUp> <PgDn> <Up> <Down> <Left> <Right> <F1>..<F12>
//   <Shift+F1>.. <Ctrl+F1>.. <Alt+F1>.. <Alt+A>..<Alt+Z> <Alt+0>..<Alt+9>
//   <Ctrl+A>..<Ctrl+Z> <Shift+Tab> <Ctrl+Enter> <Ctrl+Backspace> <Ctrl+PrtSc>
//   <Ctrl+Left> <Ctrl+Right> <Ctrl+Home> <Ctrl+End> <Ctrl+PgUp> <Ctrl+PgDn>
//   <Shift+Left> <Shift+Right> <Shift+Up> <Shift+Down> <Shift+Home>
//   <Shift+End> <Shift+PgUp> <Shift+PgDn> <Shift+Insert> <Shift+Delete>
//   <Shift+Enter>: the plain key's word, with the left Shift bit in the shift
//   state while that key is read
//   <ScrollLock:on> <ScrollLock:off> <CapsLock:on> <CapsLock:off>
//   <LeftShift:on|off> <RightShift:on|off>: a Shift key held or released
//   <shot:NAME>: a snapshot point (the front end's hook gets NAME; a NAME
//   with '/' is refused, since it names a file in the pictures' directory)
//   <busy>: the next key (or <close>) is typed while the program works: a
//   poll that does not wait (the search, the drawing) receives it. Every
//   other key is typed only when the program waits for a key.
//   <close>: the user closes the window; from then on the input has ended
//   <click:X,Y>: a click of the left mouse button at the screen pixel (X, Y)
//   (0..639, 0..479); it reaches the program only where a line input takes
//   clicks, and is passed over elsewhere
//   <<: a literal '<'
// Names are matched without regard to letter case. A NUL byte anywhere is
// refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace umbrax {

struct ScriptItem {
  enum class Kind : uint8_t { Key, Lock, Shot, Close, Click };
  Kind kind = Kind::Key;
  uint16_t word = 0;               // Key: the key word
  uint8_t shiftBits = 0;           // Key: shift-state bits held while it is read
  bool busy = false;               // Key, Close: typed while the program works
  uint8_t lockBit = 0;             // Lock: the shift-state bit it sets or clears
  bool lockOn = false;             // Lock: set (true) or clear
  std::string shotName;            // Shot
  int16_t clickX = 0, clickY = 0;  // Click: the screen pixel
};

// What is wrong with a key script.
enum class KeyScriptFault : uint8_t {
  None,
  NulByte,            // a NUL byte
  NotCodePage437,     // a character the program's code page lacks
  UnclosedBracket,    // '<' without '>'
  ShotWithoutName,    // <shot:>
  ShotNameWithSlash,  // <shot:a/b>: the name would leave the pictures' folder
  BadClick,           // <click:X,Y> without a screen pixel
  BadLockState,       // <CapsLock:maybe>: a lock is on or off
  UnknownKey,         // <NoSuchKey>
  BusyWithoutKey,     // <busy> at the end of the script
};

// A fault of a key script and where it is.
struct KeyScriptError {
  KeyScriptFault fault = KeyScriptFault::None;
  std::size_t byte = 0;  // the fault's position, the first byte being 1
  std::string item;      // the item in angle brackets as written, when the fault is one
};

// Takes a script; fills items and returns true, or returns false with the
// fault and its position (items then hold what came before).
bool parseKeyScript(std::string_view utf8, std::vector<ScriptItem>& items, KeyScriptError& error);

// The key word of a typed code page 437 character: the scan code of its key
// on a US keyboard for ASCII characters (Space 3920h, 'a' 1E61h), scan code
// 0 for others (umlauts).
uint16_t keyWordForChar(uint8_t cp437);

// The key word of a key name as in scripts ("Alt+X" gives 2D00h); shiftBits
// receives the Shift bit of shifted plain keys. false for an unknown name.
bool keyWordForName(std::string_view name, uint16_t& word, uint8_t& shiftBits);

}  // namespace umbrax
