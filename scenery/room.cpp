#include "scenery/room.h"

#include <cstddef>
#include <initializer_list>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "scenery/clock.h"
#include "scenery/masks.h"
#include "scenery/pictures.h"
#include "scenery/shelf.h"

namespace {

enum class Draw : uint8_t {
    filledBox,
    boxOutline,
    filledOval,
    ovalOutline,
    lines,
    floodFill,
    picture,
    tickMarks,
    hands
};

struct Point {
    int x, y;
};

// One drawing step of the room. Edges at x = screenWidth or y = screenHeight
// run off the screen and are clipped away.
struct RoomStep {
    Draw draw;
    int colour;                // -1: the step keeps the colour in force
    const uint8_t* maskFirst;  // made the fill mask before the step; null keeps it
    Point at[5];               // two corners, a seed, the points of a line, or a picture's top-left
    int points;                // how many of at[] a line step joins
    int boundary;              // of a flood fill
    const int16_t* picture;
    int count;  // entries of the picture
};

RoomStep shape(Draw draw, int colour, int x1, int y1, int x2, int y2) {
    return {draw, colour, nullptr, {{x1, y1}, {x2, y2}}, 2, 0, nullptr, 0};
}
RoomStep filledBox(int colour, int x1, int y1, int x2, int y2) {
    return shape(Draw::filledBox, colour, x1, y1, x2, y2);
}
RoomStep boxOutline(int colour, int x1, int y1, int x2, int y2) {
    return shape(Draw::boxOutline, colour, x1, y1, x2, y2);
}
RoomStep filledOval(int colour, int x1, int y1, int x2, int y2) {
    return shape(Draw::filledOval, colour, x1, y1, x2, y2);
}
RoomStep ovalOutline(int colour, int x1, int y1, int x2, int y2) {
    return shape(Draw::ovalOutline, colour, x1, y1, x2, y2);
}

// Moves to the first point, then a line to each further one.
RoomStep lines(int colour, std::initializer_list<Point> points) {
    RoomStep s = {Draw::lines, colour, nullptr, {}, 0, 0, nullptr, 0};
    for (const Point& p : points) s.at[s.points++] = p;
    return s;
}

RoomStep floodFrom(int colour, int x, int y, int boundary) {
    return {Draw::floodFill, colour, nullptr, {{x, y}}, 1, boundary, nullptr, 0};
}

template <std::size_t N>
RoomStep picture(const int16_t (&entries)[N], int x, int y) {
    return {Draw::picture, -1, nullptr, {{x, y}}, 1, 0, entries, static_cast<int>(N)};
}

RoomStep tickMarks() { return {Draw::tickMarks, -1, nullptr, {}, 0, 0, nullptr, 0}; }
RoomStep hands() { return {Draw::hands, -1, nullptr, {}, 0, 0, nullptr, 0}; }

RoomStep withMask(const uint8_t* mask, RoomStep s) {
    s.maskFirst = mask;
    return s;
}

// The room from back to front. The fill mask is set only where a row says
// so; step 1 fills solid because nothing has set a mask since the mode switch.
// clang-format off
const RoomStep roomSteps[] = {
    // Walls and floor.
    filledBox(10, 0, 1, screenWidth, 479),                          //  1 ground; row 0 stays black
    boxOutline(0, 0, 1, screenWidth, 479),                          //  2 frame; the bottom edge is row 479
    boxOutline(0, 50, 1, screenWidth, 300),                         //  3 back wall: corner x = 50, floor line y = 300
    lines(0, {{50, 300}, {42, 310}, {0, 400}}),                     //  4 lower edge of the side wall
    withMask(wallPattern, filledBox(7, 50, 1, screenWidth, 299)),   //  5 back-wall paper
    floodFrom(7, 1, 2, 0),                                          //  6 side-wall paper
    withMask(solidMask, floodFrom(11, 600, 320, 0)),                //  7 floor

    // Desk.
    boxOutline(0, 50, 390, 590, 450),                               //  8 front
    boxOutline(0, 100, 400, 540, 440),                              //  9 drawer
    filledOval(14, 315, 415, 335, 435),                             // 10 knob
    ovalOutline(0, 320, 420, 330, 430),                             // 11 inner ring of the knob
    ovalOutline(0, 315, 415, 335, 435),                             // 12 outer edge of the knob
    boxOutline(0, 50, 450, 70, screenHeight),                       // 13 left leg, closed by the frame
    boxOutline(0, 570, 450, 590, screenHeight),                     // 14 right leg
    lines(0, {{50, 390}, {70, 345}, {570, 345}, {590, 390}}),       // 15 top
    withMask(solidMask, floodFrom(6, 100, 350, 0)),                 // 16 top
    floodFrom(6, 51, 391, 0),                                       // 17 front around the drawer
    floodFrom(6, 101, 401, 0),                                      // 18 drawer around the knob
    floodFrom(6, 51, 451, 0),                                       // 19 left leg
    floodFrom(6, 571, 451, 0),                                      // 20 right leg
    floodFrom(14, 325, 425, 0),                                     // 21 knob centre
    picture(pencilCupPicture, 476, 333),                            // 22
    picture(crayonBoxPicture, 422, 350),                            // 23
    picture(crayonsPicture, 390, 350),                              // 24
    picture(bookPicture, 200, 350),                                 // 25

    // Bookshelf, seen slightly from the right.
    filledBox(15, 42, 125, 382, 310),                               // 26 front
    boxOutline(8, 42, 125, 382, 310),                               // 27 edges of the front
    lines(8, {{50, 115}, {42, 125}}),                               // 28 left edge of the top
    lines(8, {{50, 115}, {387, 115}}),                              // 29 back edge of the top
    lines(8, {{382, 310}, {387, 300}, {387, 115}}),                 // 30 right side
    lines(8, {{382, 125}, {387, 115}}),                             // 31 edge between top and side
    floodFrom(15, 51, 116, 8),                                      // 32 top
    floodFrom(15, 383, 126, 8),                                     // 33 right side
    floodFrom(15, 43, 124, 8),                                      // 34 left corner of the top; nothing when the seed is on line 28
    boxOutline(8, shelfOutlineLeft, shelfRows[0].top, shelfOutlineRight, shelfRows[0].bottom),  // 35 top shelf
    boxOutline(8, shelfOutlineLeft, shelfRows[1].top, shelfOutlineRight, shelfRows[1].bottom),  // 36 second shelf
    boxOutline(8, shelfOutlineLeft, shelfRows[2].top, shelfOutlineRight, shelfRows[2].bottom),  // 37 third shelf
    boxOutline(8, shelfOutlineLeft, shelfRows[3].top, shelfOutlineRight, shelfRows[3].bottom),  // 38 bottom shelf

    // Aquarium and radio on top of the bookshelf.
    filledBox(11, 66, 61, 164, 115),                                // 39 tank, back and top
    filledBox(11, 61, 65, 158, 125),                                // 40 tank, front
    boxOutline(0, 61, 65, 158, 125),                                // 41 front edges
    lines(0, {{61, 65}, {66, 61}, {164, 61}, {164, 115}, {158, 125}}),  // 42 top and right edges
    lines(0, {{158, 65}, {164, 61}}),                               // 43 front top-right corner to the back
    picture(cavePicture, 62, 92),                                   // 44
    picture(waterPlantsPicture, 94, 92),                            // 45
    picture(coralPicture, 126, 92),                                 // 46
    picture(fishPicture, 94, 70),                                   // 47 after the plants: the lowest fish shows whole
    picture(radioPicture, 300, 92),                                 // 48

    // Globe on the desk, in front of the bookshelf.
    picture(globeTopLeftPicture, 90, 290),                          // 49
    picture(globeTopRightPicture, 122, 290),                        // 50
    picture(globeBottomLeftPicture, 90, 322),                       // 51
    picture(globeBottomRightPicture, 122, 322),                     // 52

    // Window in the top-right corner.
    boxOutline(0, 500, 1, screenWidth, 119),                        // 53 opening
    withMask(solidMask, floodFrom(15, 501, 2, 0)),                  // 54 opening white; what stays white is the frame
    boxOutline(0, 510, 1, screenWidth, 111),                        // 55 inner edge of the frame
    boxOutline(0, 510, 1, 584, 111),                                // 56 left casement
    boxOutline(0, 602, 1, screenWidth, 111),                        // 57 right casement
    boxOutline(0, 515, 1, 580, 36),                                 // 58 left upper pane
    boxOutline(0, 515, 40, 580, 104),                               // 59 left lower pane
    boxOutline(0, 607, 1, screenWidth, 36),                         // 60 right upper pane
    boxOutline(0, 607, 40, screenWidth, 104),                       // 61 right lower pane
    filledOval(8, 590, 24, 596, 34),                                // 62 handle
    ovalOutline(0, 590, 24, 596, 34),                               // 63 edge of the handle
    filledBox(11, 516, 2, 579, 35),                                 // 64 glass
    filledBox(11, 516, 41, 579, 103),                               // 65 glass
    filledBox(11, 608, 2, screenWidth, 35),                         // 66 glass
    filledBox(11, 608, 41, screenWidth, 103),                       // 67 glass
    picture(treeCrownPicture, 608, 2),                              // 68
    picture(flowerBoxPicture, 516, 72),                             // 69
    picture(flowerBoxPicture, 548, 72),                             // 70
    picture(flowerBoxPicture, 608, 72),                             // 71 ends at x = 639
    picture(birdPicture, 516, 2),                                   // 72

    // Wall clock.
    filledBox(15, 239, 12, 306, 70),                                // 73 face
    boxOutline(4, 239, 12, 306, 70),                                // 74 rim
    tickMarks(),                                                    // 75 in the rim's colour
    hands(),                                                        // 76
};
// clang-format on

void runStep(const RoomStep& s) {
    if (s.maskFirst) setFillMask(s.maskFirst);
    if (s.colour >= 0) setColor(s.colour);
    const Point* p = s.at;
    switch (s.draw) {
        case Draw::filledBox: drawRectangle(filledShape, p[0].x, p[0].y, p[1].x, p[1].y); break;
        case Draw::boxOutline: drawRectangle(outlineShape, p[0].x, p[0].y, p[1].x, p[1].y); break;
        case Draw::filledOval: drawEllipse(filledShape, p[0].x, p[0].y, p[1].x, p[1].y); break;
        case Draw::ovalOutline: drawEllipse(outlineShape, p[0].x, p[0].y, p[1].x, p[1].y); break;
        case Draw::lines:
            moveTo(p[0].x, p[0].y);
            for (int i = 1; i < s.points; ++i) lineTo(p[i].x, p[i].y);
            break;
        case Draw::floodFill: floodFill(p[0].x, p[0].y, s.boundary); break;
        case Draw::picture: paintPicture(s.picture, p[0].x, p[0].y, s.count); break;
        case Draw::tickMarks: drawTickMarks(); break;
        case Draw::hands: updateClock(); break;
    }
}

}  // namespace

void drawRoom() {
    for (const RoomStep& s : roomSteps) runStep(s);
}
