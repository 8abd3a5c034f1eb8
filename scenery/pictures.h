// The room's sixteen built-in pictures: column-major arrays of colours,
// 32 rows high, each carrying its own background. Each name is bound at
// compile time to the entries converted from the picture's rows of text.
#pragma once
#include <cstdint>

extern const int16_t (&pencilCupPicture)[32 * 32];
extern const int16_t (&crayonBoxPicture)[32 * 32];
extern const int16_t (&crayonsPicture)[20 * 32];
extern const int16_t (&bookPicture)[32 * 32];
extern const int16_t (&cavePicture)[32 * 32];
extern const int16_t (&waterPlantsPicture)[32 * 32];
extern const int16_t (&coralPicture)[32 * 32];
extern const int16_t (&fishPicture)[20 * 32];
extern const int16_t (&radioPicture)[32 * 32];
extern const int16_t (&globeTopLeftPicture)[32 * 32];
extern const int16_t (&globeTopRightPicture)[32 * 32];
extern const int16_t (&globeBottomLeftPicture)[32 * 32];
extern const int16_t (&globeBottomRightPicture)[32 * 32];
extern const int16_t (&treeCrownPicture)[32 * 32];
extern const int16_t (&flowerBoxPicture)[32 * 32];
extern const int16_t (&birdPicture)[28 * 32];
