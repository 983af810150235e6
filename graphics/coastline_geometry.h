// Questions about the world outline as geometry rather than as pixels:
// whether a point is land and how far it is from the nearest coast. Used
// to choose the fill seeds (tools/coastgen) and to check the drawn map.
#pragma once

namespace umbrax {

// Takes a longitude (west-positive) and latitude in degrees; returns true
// when the point lies inside the outline's land (an odd number of rings
// around it, so a lake inside a continent is water). Notes: a ring crossing
// the ±180 meridian is closed along it, and Antarctica around the south
// pole; a point exactly on a coast may go either way.
bool COAST_IS_LAND(double longitude, double latitude);

// Takes a longitude (west-positive) and latitude in degrees; returns the
// distance to the nearest drawn coast segment in degrees of arc, with
// longitude differences shrunk by the cosine of the latitude (so it is
// never more than the distance on the map).
double COAST_DISTANCE(double longitude, double latitude);

}  // namespace umbrax
