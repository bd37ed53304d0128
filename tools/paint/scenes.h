#ifndef WORLDGEN_SCENES_H
#define WORLDGEN_SCENES_H

// The pictures of the places and of the people.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "elements.h"

// The picture area of the location screen, left of the side panel and
// above the description.
const int kPlaceW = 560, kPlaceH = 340;
// Portraits of the conversation screen, above its text.
const int kPortraitW = 240, kPortraitH = 280;

using Painter = std::function<void(Canvas&)>;
// The painter of a place under the open sky, the weather of its text laid
// over the finished scene.
Painter outdoors(Painter paint, Weather w, uint32_t seed);
// File name (without folder and ".bmp") and painter of every place.
const std::vector<std::pair<std::string, Painter>>& place_painters();
// The places of the coast, the cliffs and the lighthouse, by the same rule.
const std::vector<std::pair<std::string, Painter>>& coast_painters();
// The same for every person, the player ("player") included.
const std::vector<std::pair<std::string, Painter>>& portrait_painters();

#endif
