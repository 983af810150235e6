#include "settings/places.h"

#include <array>
#include <cmath>
#include <functional>

#include "graphics/map_view.h"
#include "graphics/status.h"
#include "graphics/worldmap.h"
#include "lang/lang.h"
#include "platform/cp437.h"
#include "platform/numtext.h"
#include "platform/platform.h"

namespace umbrax {

namespace {

// One value of a place or region as the panel and the prompts show it.
struct ValueField {
  bool longitude;     // shown and typed as east longitude
  int panelX;         // value position in the panel, y 372
  int panelDecimals;  // decimals shown there
  int column;         // text cell of its prompt in row 24 (right over panelX)
  int cells;          // cells of the field, up to the next text or line
};

// What differs between the place and the region dialog.
struct RecordKind {
  bool region;
  int count;  // values per record
  std::array<ValueField, 5> fields;
};

constexpr RecordKind PLACE_KIND = {
    false, 3, {{{true, 160, 2, 21, 9}, {false, 368, 2, 47, 8}, {false, 568, 1, 72, 7}, {}, {}}}};

constexpr RecordKind REGION_KIND = {true,
                                    5,
                                    {{{true, 88, 1, 12, 7},
                                      {true, 176, 1, 23, 7},
                                      {false, 320, 1, 41, 6},
                                      {false, 400, 1, 51, 6},
                                      {false, 584, 1, 74, 6}}}};

// The values of the record in file order, as pointers into it.
std::array<double*, 5> valuesOf(Place& p) {
  return {&p.longitude, &p.latitude, &p.zone};
}
std::array<double*, 5> valuesOf(Region& r) {
  return {&r.longitudeFrom, &r.longitudeTo, &r.latitudeFrom, &r.latitudeTo, &r.zone};
}
std::array<double*, 5> valuesOf(Program& prog, const RecordKind& kind) {
  return kind.region ? valuesOf(prog.engine.region) : valuesOf(prog.engine.place);
}

// Between the record's west-positive longitudes and the east longitudes the
// user sees, both ways (negating is its own inverse). Written as 0 - v so
// that a zero never shows as "-0".
double flipLongitude(const ValueField& field, double v) {
  return field.longitude ? 0.0 - v : v;
}

void erase(Surface& s, int x1, int y1, int x2, int y2) {
  gfxSetFill(s, FillStyle::Solid, BLACK);
  gfxBar(s, x1, y1, x2, y2);
}

// The name of the place or region in the panel starts here; its label
// ends where it starts.
constexpr int NAME_X = 312;
int labelX(Msg label) {
  return NAME_X - 8 * static_cast<int>(MSG_TEXT(label).size());
}

void showPanel(Program& prog, const RecordKind& kind, bool withValues) {
  Surface& s = prog.platform->surface;
  // The map's marks lie above the panel.
  if (withValues) REFRESH_MAP(prog, true);
  OPEN_PANEL_DIALOG(prog, SAME_CENTRE_X(236, Msg::DialogVisibility),
                    MSG_TEXT(Msg::DialogVisibility));
  gfxRectangle(s, 160, 332, 480, 354);
  if (!kind.region) {
    gfxText(s, labelX(Msg::DialogPlace), 340, MSG_TEXT(Msg::DialogPlace));
    gfxRectangle(s, 16, 364, 624, 386);
    gfxLine(s, 232, 364, 232, 386);
    gfxLine(s, 432, 364, 432, 386);
    gfxText(s, 56, 372, MSG_TEXT(Msg::DialogEastLongitude));
    gfxText(s, 248, 372, MSG_TEXT(Msg::DialogNorthLatitude));
    gfxText(s, 448, 372, MSG_TEXT(Msg::DialogZoneTime));
  } else {
    gfxText(s, labelX(Msg::DialogRegion), 340, MSG_TEXT(Msg::DialogRegion));
    gfxRectangle(s, 4, 364, 636, 386);
    gfxLine(s, 236, 364, 236, 386);
    gfxLine(s, 452, 364, 452, 386);
    gfxText(s, 16, 372, MSG_TEXT(Msg::DialogLongitudeFromTo));
    gfxText(s, 248, 372, MSG_TEXT(Msg::DialogLatitudeFromTo));
    gfxText(s, 464, 372, MSG_TEXT(Msg::DialogZoneTime));
  }
  if (withValues) {
    gfxText(s, NAME_X, 340, kind.region ? prog.engine.region.name : prog.engine.place.name);
    const auto values = valuesOf(prog, kind);
    for (int i = 0; i < kind.count; ++i) {
      const ValueField& f = kind.fields[i];
      gfxText(s, f.panelX, 372, realToText(flipLongitude(f, *values[i]), 0, f.panelDecimals));
    }
  }
  prog.engine.circ.resultLineCount = 0;
  prog.lastKey = LASTKEY_NONE;
}

// Looks the padded upper-case key up in the file of the kind. On a match
// returns true with the file's spelling of the name and the values,
// longitudes west-positive. A missing file ends the search at once.
// `malformed` counts the lines passed over because they could not be read.
bool findInFile(TextFile& f, const RecordKind& kind, const std::string& key, std::string& name,
                std::array<double, 5>& values, int& malformed) {
  malformed = 0;
  fileBind(f, kind.region ? regionFileName() : placeFileName());
  fileReset(f);
  if (fileError(f) != 0) return false;
  std::array<double, 5> read{};
  const bool found = FIND_FILE_ENTRY(f, kind.region, key, name, read, malformed);
  if (found) {
    for (int i = 0; i < kind.count; ++i) values[i] = flipLongitude(kind.fields[i], read[i]);
  }
  fileClose(f);
  fileError(f);
  return found;
}

// Asks one value at its place in the panel. An empty line keeps the value;
// text that is no number gives 0. With onClick, a click that it takes ends
// the input instead: the value stays, and true returns.
bool askValue(Program& prog, const ValueField& field, double& value,
              const std::function<bool(int x, int y)>& onClick = nullptr) {
  Platform& p = *prog.platform;
  gfxText(p.surface, field.panelX, 372, "?");
  LineField input;
  input.column = field.column;
  input.row = 24;
  input.cells = field.cells;
  input.maxChars = static_cast<std::size_t>(field.cells);
  bool clicked = false;
  const std::string line = readLine(p, input, onClick, clicked);
  if (clicked) return true;
  if (line.empty()) return false;
  int errorPos = 0;
  const double v = textToReal(line, errorPos);
  value = field.longitude ? (errorPos == 0 ? 0.0 - v : 0.0) : v;
  return false;
}

// A point taken from the map, to the panel's two decimals.
double toHundredths(double degrees) {
  return std::round(degrees * 100) / 100;
}

// Appends the current record to its file. A missing file is created and an
// empty one (0 bytes) gets the header line first, since readers skip the
// first line; after a last line without its line end (edited by hand), CR LF
// comes first so that the entry starts a line of its own. false on any
// failure.
bool appendToFile(Program& prog, const RecordKind& kind) {
  TextFile& f = prog.platform->file;
  const std::string_view header = kind.region ? regionFileHeader() : placeFileHeader();
  fileBind(f, kind.region ? regionFileName() : placeFileName());
  fileAppend(f);
  int error = fileError(f);
  if (error != 0) {
    fileRewrite(f);
    if (fileError(f) != 0) return false;
    fileWriteLine(f, header);
  } else {
    const int last = fileLastChar(f);
    if (last < 0) {
      fileWriteLine(f, header);
    } else if (last != '\n') {
      fileWriteLine(f);
    }
  }
  const std::string entry =
      kind.region ? regionFileEntry(prog.engine.region) : placeFileEntry(prog.engine.place);
  error = fileError(f);
  if (error == 0) {
    fileWriteLine(f, entry);
    error = fileError(f);
  }
  fileClose(f);
  const int closeError = fileError(f);
  return error == 0 && closeError == 0;
}

// After a look-up that passed over lines it could not read: one note in
// the panel below the values, centred at y 440, naming the file and how many
// lines. It stays until the panel is drawn again.
void showMalformedNote(Program& prog, const RecordKind& kind, int malformed) {
  if (malformed <= 0) return;
  const std::string_view file = kind.region ? regionFileName() : placeFileName();
  const std::string note = malformed == 1 ? FILL_MARKS(MSG_TEXT(Msg::DialogSkippedLine), {file})
                                          : FILL_MARKS(MSG_TEXT(Msg::DialogSkippedLines),
                                                       {file, intToText(malformed, 0)});
  Surface& s = prog.platform->surface;
  const uint8_t colour = gfxGetColour(s);
  erase(s, 0, 436, 639, 451);
  gfxSetColour(s, LIGHTRED);
  gfxText(s, 320 - 4 * static_cast<int>(note.size()), 440, note);
  gfxSetColour(s, colour);
}

void editRecord(Program& prog, const RecordKind& kind) {
  Platform& p = *prog.platform;
  Surface& s = p.surface;
  std::string& name = kind.region ? prog.engine.region.name : prog.engine.place.name;

  showPanel(prog, kind, false);
  gfxText(s, NAME_X, 340, "?");
  // The name's field runs to the rectangle's border at x = 480 (21 cells).
  LineField nameInput;
  nameInput.column = 40;
  nameInput.row = 22;
  nameInput.cells = 21;
  nameInput.maxChars = NAME_LENGTH;
  // While the place's name, longitude or latitude is asked, a click on the
  // map or the globe gives longitude and latitude: that point's.
  double clickedLongitude = 0, clickedLatitude = 0;
  auto onMap = [&prog, &clickedLongitude, &clickedLatitude](int x, int y) {
    return UNPROJECT(prog, x, y, clickedLongitude, clickedLatitude);
  };
  bool clickedAtName = false;
  const std::string typed =
      kind.region ? readLine(p, nameInput) : readLine(p, nameInput, onMap, clickedAtName);
  std::string key = UPCASE_GERMAN(typed);
  bool known = true;
  bool askValues = typed.empty() && !clickedAtName;
  int malformed = 0;  // lines of the file the look-up passed over

  const std::string defaultName = kind.region ? defaultRegion().name : defaultPlace().name;
  if (clickedAtName) {
    // The place typed so far (or as it was) at the point clicked; its zone
    // is asked, and it may be saved as a new place.
    known = false;
    if (!typed.empty()) name = typed;
    const auto fields = valuesOf(prog, kind);
    *fields[0] = toHundredths(clickedLongitude);
    *fields[1] = toHundredths(clickedLatitude);
    askValue(prog, kind.fields[2], *fields[2]);
  } else if (key == UPCASE_GERMAN(defaultName)) {
    if (kind.region)
      prog.engine.region = defaultRegion();
    else
      prog.engine.place = defaultPlace();
  } else if (key == (kind.region ? "LAND" : "ORT")) {
    if (kind.region)
      prog.engine.region = prog.homeRegion;
    else
      prog.engine.place = prog.homePlace;
  } else if (!typed.empty()) {
    known = false;
    name = typed;
    key = nameField(key);
    std::string fileName;
    std::array<double, 5> values{};
    const bool found = findInFile(p.file, kind, key, fileName, values, malformed);
    showMalformedNote(prog, kind, malformed);
    if (found) {
      known = true;
      name = fileName;
      const auto fields = valuesOf(prog, kind);
      for (int i = 0; i < kind.count; ++i) *fields[i] = values[i];
    } else {
      askValues = true;
    }
  }

  if (askValues) {
    const auto fields = valuesOf(prog, kind);
    bool fromMap = false;
    for (int i = 0; i < kind.count; ++i) {
      const bool position = !kind.region && i < 2;
      if (!position) {
        askValue(prog, kind.fields[i], *fields[i]);
      } else if (!fromMap && askValue(prog, kind.fields[i], *fields[i], onMap)) {
        fromMap = true;
        *fields[0] = toHundredths(clickedLongitude);  // the place's longitude, west-positive
        *fields[1] = toHundredths(clickedLatitude);
      }
    }
  }

  showPanel(prog, kind, true);
  showMalformedNote(prog, kind, malformed);

  if (!known) {
    gfxText(s, 175, 465, MSG_TEXT(Msg::DialogSaveCoordinates));
    BEEP(p, 0);
    if (peekKeyWord(p) == KEY_SHIFT_F3) {
      readKeyWord(p);
      if (!appendToFile(prog, kind)) {
        BEEP(p, -1);
        return;
      }
      BEEP(p, +1);
    }
  }
  erase(s, 0, 460, 639, 479);
}

}  // namespace

void SHOW_PLACE_PANEL(Program& prog, bool withValues) {
  showPanel(prog, PLACE_KIND, withValues);
}

void SHOW_REGION_PANEL(Program& prog, bool withValues) {
  showPanel(prog, REGION_KIND, withValues);
}

void EDIT_PLACE_OR_REGION(Program& prog) {
  prog.lastKey = LASTKEY_NONE;
  if (prog.engine.filter.visibility == Visibility::Global) {
    BEEP(*prog.platform, -1);
    return;
  }
  editRecord(prog, prog.engine.filter.visibility == Visibility::Place ? PLACE_KIND : REGION_KIND);
}

}  // namespace umbrax
