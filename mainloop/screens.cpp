// The title screen on the text console and the key-help box over the map.
#include <array>
#include <string_view>

#include "mainloop/mainloop.h"
#include "platform/cp437.h"
#include "platform/platform.h"

namespace umbrax {

namespace {

constexpr std::array<std::string_view, 10> TITLE_BOX = {
    " ╔═══════════════╤════════════════════════════════════════════╤═══════════════╗"_cp,
    " ║  U M B R A X  │  Berechnung von SONNEN/MOND-Finsternissen  │  Ver. 8.0-EU  ║"_cp,
    " ╟───────────────┴────────┬──────────────────────────┬────────┴───────────────╢"_cp,
    " ║        (C) 2024        │       UMBRAX-Team        │   umbrax@example.org   ║"_cp,
    " ╟────────────────────────┴──────────────────────────┴────────────────────────╢"_cp,
    " ║                         Erstellt mit C++20 / SDL2                          ║"_cp,
    " ╟────────────────────────────────────────────────────────────────────────────╢"_cp,
    " ║              Astronomische Grundlagen nach einem Lehrbuch der              ║"_cp,
    " ║               Ephemeridenrechnung mit dem Personal Computer                ║"_cp,
    " ╚════════════════════════════════════════════════════════════════════════════╝"_cp,
};

// Feature lines with their console colours.
struct ColouredLine {
  uint8_t colour;
  std::string_view text;
};
constexpr std::array<ColouredLine, 10> TITLE_FEATURES = {{
    {10, "      ■ Berechnung beliebiger Sonnen/Mond-Finsternisse von -4713 bis 10000"_cp},
    {10, "      ■ Grafische Darstellung des Finsternis-Verlaufs auf Weltkarte/Globus"_cp},
    {10, "      ■ Vorgabe verschiedener Auswahl-Kriterien für spezielle Finsternisse"_cp},
    {12, "              ∙ Finsternis-Art: Sonne / Mond"_cp},
    {12, "              ∙ Finsternis-Typ: partiell / ringförmig / total"_cp},
    {12, "              ∙ Sichtbarkeit:   global / lokal / regional"_cp},
    {10, "      ■ Einstellung der Sichtbarkeit (Ort/Land) mit Koordinaten oder Datei"_cp},
    {10, "      ■ Berechnung und Speicherung von Finsternis-Daten und Zentral-Linien"_cp},
    {10, "      ■ Automatische Suche und Liste bestimmter, vorgegebener Finsternisse"_cp},
    {10, "      ■ Direkt-Ausgabe aller berechneten Ergebnisse auf Datei oder Drucker"_cp},
}};

std::string_view lockWarning(uint8_t shift) {
  const bool scroll = (shift & SHIFT_SCROLL_LOCK) != 0;
  const bool caps = (shift & SHIFT_CAPS_LOCK) != 0;
  if (scroll && caps) return ">>> Shift&Scroll-Lock AUS <<<";
  if (scroll) return "   >>> Scroll-Lock AUS <<<   ";
  if (caps) return "   >>> Shift-Lock AUS <<<    ";
  return "";
}

// A text of the help box at (x, y), relative to the box.
struct HelpText {
  int x, y;
  std::string_view text;
};

constexpr std::array<HelpText, 25> HELP_KEYS = {{
    {10, 24, "<Alt-F1>"},
    {274, 24, "<Ctl-F1>"},
    {10, 37, "<F3>"},
    {278, 37, "<Sh-F3>"},
    {10, 50, "<F5>"},
    {352, 50, "<Sh>"},
    {10, 63, "<F7>"},
    {348, 63, "<Alt>"},
    {10, 76, "<F9>"},
    {348, 76, "<Ctl>"},
    {10, 93, "<TAB>"},
    {10, 106, "<Sh-TAB>"},
    {10, 119, "<Ctl-RET>"},
    {10, 135, "<←,→,Home,End>"_cp},
    {10, 148, "<↑,↓,PgUp,PgDn>"_cp},
    {10, 161, "<Ins/Del>"},
    {266, 161, "<Ctl-BS>"},
    {10, 174, "<BS,->"},
    {266, 174, "<SPC,+>"},
    {10, 187, "<ESC>"},
    {266, 187, "<RET,=>"},
    {10, 202, "<ScrollLock>"},
    {266, 202, "<Shift-RET>"},
    {10, 215, "<Shift±Lock>"_cp},
    {266, 215, "<Shift-↑↓←→>"_cp},
}};

constexpr std::array<HelpText, 15> HELP_DESCRIPTIONS = {{
    {86, 24, "Einstell. laden (INI)            Einstell. sichern"},
    {54, 37, "Orts/Landes-Koord. ändern            Dateinamen ändern"_cp},
    {54, 50, "Finsternis-Daten ► Datei *.DAT ----|       ► Neu-Datei"_cp},
    {54, 63, "Zentral-Linie    ► Datei *.LIN ----|       ►  Drucker"_cp},
    {54, 76, "Finsternis-Liste ► Datei *.LST ----|       ► Neu-Druck"_cp},
    {86, 93, "[SM]  Finsternis-Art auswählen:   Sonne/Mond/beide"_cp},
    {86, 106, "[PRT] Finsternis-Phase:  Partiell/Ringförmig/Total"_cp},
    {86, 119, "[G ]  Sichtbarkeits-Bereich: Global/Lokal/Regional"},
    {150, 135, "Rechen-Zeitintervall ändern: ⌂T ±1/±10 sec"_cp},
    {150, 148, "Zeichen-Schrittweite ändern: ⌂N ±1/±10 (0)"_cp},
    {94, 161, "Normal/Spur-Modus              Standard-Parameter"},
    {94, 174, "vorige Finsternis              nächste Finsternis"_cp},
    {94, 187, "Abbruch/Neu-Start              gleiche Finsternis"},
    {134, 202, "Umriss-Modus                   Karte<>Globus"},
    {134, 215, "Pausen-Modus                   Globus drehen"},
}};

}  // namespace

bool TITLE_SCREEN(Program& prog) {
  Platform& p = *prog.platform;
  TextConsole& c = p.console;
  consoleSetColour(c, 7);
  consoleClear(c);
  consoleGotoXY(c, 1, 1);
  consoleSetColour(c, 11);
  for (std::string_view line : TITLE_BOX) consoleWriteLine(c, line);
  consoleWriteLine(c, "");
  for (const ColouredLine& line : TITLE_FEATURES) {
    consoleSetColour(c, line.colour);
    consoleWriteLine(c, line.text);
  }
  if (!prog.titleWaits) {
    consoleSetColour(c, 7);
    return true;
  }

  consoleSetColour(c, 14);
  consoleGotoXY(c, 2, 25);
  consoleWrite(c, "<ESC> ... Ende");
  consoleGotoXY(c, 65, 25);
  consoleWrite(c, "<RET> ... Start");
  consoleSetColour(c, 14, true);
  consoleGotoXY(c, 26, 25);
  consoleWrite(c, lockWarning(shiftState(p)));
  consoleSetColour(c, 0);
  consoleGotoXY(c, 1, 25);
  consoleWrite(c, " \b");
  consoleSetColour(c, 7);
  presentScreen(p, true);

  uint8_t key = 0;
  // Every read waits for a key; an ended input delivers Alt+X, which leaves.
  while (!p.inputClosed) {
    key = readKey(p);
    if (key == 0) {
      readKey(p);  // the scan code of an extended key, ignored
      continue;
    }
    if (key == charOf(KEY_ENTER) || key == charOf(KEY_ESC) || key == charOf(KEY_SPACE)) break;
  }
  if (p.inputClosed) return false;
  if (key == charOf(KEY_ESC)) {
    consoleDeleteLine(c);
    consoleGotoXY(c, 1, 24);
    return false;
  }
  if (shiftState(p) & (SHIFT_SCROLL_LOCK | SHIFT_CAPS_LOCK))
    clearLockBits(p, SHIFT_SCROLL_LOCK | SHIFT_CAPS_LOCK);
  return true;
}

void HELP_SCREEN(Program& prog) {
  Platform& p = *prog.platform;
  Surface& s = p.surface;
  gfxSaveImage(s, 74, 44, 569, 156, prog.helpBuffers[0]);
  gfxSaveImage(s, 74, 157, 569, 269, prog.helpBuffers[1]);
  gfxSetViewport(s, 74, 44, 569, 269, true);
  gfxSetFill(s, FillStyle::Interleave, MAGENTA);
  gfxBarOutlined(s, 0, 0, 495, 225);
  gfxSetFill(s, FillStyle::Solid, BLACK);
  gfxLine(s, 0, 19, 495, 19);
  gfxSetColour(s, LIGHTGRAY);
  for (int y : {87, 130, 197}) gfxLine(s, 0, y, 495, y);

  gfxSetColour(s, YELLOW);
  gfxText(s, 27, 7, "■■■■■  F U N K T I O N S T A S T E N  -  I N F O  ■■■■■"_cp);
  for (const HelpText& t : HELP_KEYS) gfxText(s, t.x, t.y, t.text);
  gfxSetColour(s, WHITE);
  for (const HelpText& t : HELP_DESCRIPTIONS) gfxText(s, t.x, t.y, t.text);
  gfxSetColour(s, LIGHTGRAY);
  gfxText(s, 103, 119, "L");

  // Only Esc and F1 are taken; any other key stays for the key loop.
  const uint16_t key = peekKeyWord(p);
  if (key == KEY_ESC || key == KEY_F1) readKeyWord(p);

  gfxSetViewport(s, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, true);
  gfxRestoreImage(s, 74, 44, prog.helpBuffers[0]);
  gfxRestoreImage(s, 74, 157, prog.helpBuffers[1]);
  prog.lastKey = LASTKEY_NONE;
}

}  // namespace umbrax
