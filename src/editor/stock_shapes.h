#pragma once
// The shape generator of the special-shape tool: ready-made figures (regular polygons, stars,
// grids, waves, brackets, triangles, quadrilaterals, arrows, a speech bubble, a lightning bolt)
// made of ordinary polygons, polylines, Bezier curves, groups and texts, and fitted into the
// frame the user drags. Nothing remembers afterwards where the elements came from.
#include "model/element.h"

#include <QString>

namespace velto {

// The shape types: the tags of the shape menu. 0 and 5 to 9 generate nothing.
enum TSpecialShapeType : int {
    shapeNone = 0,
    shapePolygon = 1,
    shapeStar = 2,
    shapeGrid = 3,
    shapeWave = 4,
    shapeCurlyBracket = 10,
    shapeBracket = 11,
    shapeTriangle = 12,
    shapeRightTriangle = 13,
    shapeQuadrilateral = 14,
    shapeRhombus = 15,
    shapeParallelogram = 16,
    shapeHexagon = 17,
    shapeOctagon = 18,
    shapeArrowHorizontal = 19,
    shapeArrowVertical = 20,
    shapeSpeechBubble = 21,
    shapeLightning = 22,
};
inline constexpr int kFirstFixedShape = 10;
inline constexpr int kLastFixedShape = 22;

enum TWaveKind : int { waveSine = 0, waveSquare = 1, waveTrapezoid = 2, waveTriangle = 3, waveSawtooth = 4 };

// The parameters of the polygon, star, grid and wave (the shape dialog's values). They live as
// long as the program runs and are not kept in the settings.
struct TSpecialShapeParams {
    static constexpr int kMinCorners = 3;
    static constexpr int kMaxCorners = 360;
    static constexpr int kMaxGridCells = 50;
    static constexpr int kMaxWaves = 20;
    static constexpr int kMinTextPercent = 5;
    // Polygon.
    int Corners = 5;
    int PolygonAngle = 0; // degrees, 0..360
    bool PolygonAsLine = false;
    // Star.
    int Points = 5;
    int Depth = 50; // per cent of the outer radius, 0..100
    int StarAngle = 0;
    bool StarAsLine = false;
    // Grid.
    int Columns = 3;
    int Rows = 3;
    bool Frame = true;
    bool Labels = false;
    int TextPercent = 80; // text height in per cent of the cell height
    // Wave.
    int WaveKind = waveSine;
    int Waves = 1;

    // Every value brought into its range.
    void Clamp();
};

// What the tool draws next: one choice for the whole program.
struct TSpecialShapeChoice {
    int Type = shapeNone;
    TSpecialShapeParams Params;
};
TSpecialShapeChoice& CurrentSpecialShape();

// The frame of a shape: press point (X1, Y1) and current point (X2, Y2); not normalised, so a
// frame dragged up or left mirrors the shape.
struct TShapeFrame {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// The elements of a shape type with all points at (0, 0): one element (a group for the grid and
// the curly bracket). Null for the types that generate nothing. language: the grid's texts.
TElementPtr CreateSpecialShape(int type, const TSpecialShapeParams& params, int language);
// Overwrites the points of an element made by CreateSpecialShape (and of its members) so that
// the shape fills the frame.
void FitSpecialShape(TElement& element, int type, const TSpecialShapeParams& params,
                     const TShapeFrame& frame);

// The grid's column name: "A".."Z", then "AA", "AB", ... ("AZ" for 52, "BA" for 53).
QString GridColumnName(int column);

} // namespace velto
