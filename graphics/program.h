// The program's state: the engine's records with the report texts
// (reports/headers.h) and what only the screen keeps: the map view with its
// saved pictures, the help buffers, the print flags, the outline counters,
// the draw step and the platform. Every routine that draws or reads keys
// takes the `Program` by reference; the engine's routines take the `Engine`
// it holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "eclipse/engine.h"
#include "platform/surface.h"
#include "reports/headers.h"

namespace umbrax {

struct Platform;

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

struct Program : ReportState {
  Platform* platform = nullptr;  // null in screen-free runs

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

// A fresh program state: rule lines, time range, defaults.
void initProgram(Program& prog);

}  // namespace umbrax
