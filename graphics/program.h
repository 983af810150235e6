// The program's state: the engine it holds (`engine`) and what only the
// screen keeps: the last key, the text row and the paging of the result and
// list lines, the map view with its saved pictures, the help buffers, the
// print flags, the outline counters, the draw step and the platform. Every
// routine that draws or reads keys takes the `Program` by reference; the
// engine's routines take `prog.engine` or the records of it they read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "eclipse/engine.h"
#include "platform/surface.h"

namespace umbrax {

struct Platform;

// Key codes as the key loop keeps them in `lastKey` (character or scan code;
// none when the key was taken or refused).
constexpr uint8_t LASTKEY_NONE = 0;
constexpr uint8_t LASTKEY_BACKSPACE = 8;
constexpr uint8_t LASTKEY_ENTER = 13;
constexpr uint8_t LASTKEY_ESC = 27;

enum ProjectionMode : uint8_t { Map = 0, Globe = 1 };

struct MapView {
  int16_t left = 1, top = 1, right = 361, bottom = 181;
  double pixelsPerDegree = 1.0;
  int16_t centreLongitude = 0, centreLatitude = 0;
  uint8_t mode = Map;
  std::array<double, 8> globeCoefficients{};
  ScreenImage upperPicture, lowerPicture;
  // ENTER_MAP_VIEWPORT / LEAVE_MAP_VIEWPORT: one saved level.
  Viewport savedViewport;
  uint8_t savedColour = 15;
};

struct Program {
  Engine engine;
  Platform* platform = nullptr;  // null in screen-free runs

  // The screen around a running search: the key the key loop or the search's
  // key hook last read, the text row of the next result or list line, whether
  // the table's header lines are on the screen, and whether a list waits at
  // every full page.
  uint8_t lastKey = LASTKEY_NONE;
  int16_t textRow = 0;
  bool headerDrawn = false;
  bool pagePause = false;

  int16_t drawStep = 10;  // ⌂N
  Place homePlace = defaultPlace();
  Region homeRegion = defaultRegion();
  MapView map;
  std::string outputBaseName = "UMBRAX";

  bool titleWaits = true;
  bool firstDataPrint = true, firstLinePrint = true, firstListPrint = true;
  std::array<ScreenImage, 2> helpBuffers;

  int32_t outlineStepCounter = 0;
  int16_t outlineOffset = 8;  // brightening offset of the solar outline
};

// A fresh program state: a fresh engine (initEngine), the screen's defaults.
void initProgram(Program& prog);

}  // namespace umbrax
