// The room behind the shelf icons, drawn once per run.
#pragma once
#include <cstdint>

void drawRoom();
void paintPicture(const int16_t* picture, int x, int y, int count);

// The clock face's twelve tick marks, in the drawing colour in force.
void drawTickMarks();
