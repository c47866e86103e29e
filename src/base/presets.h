#pragma once
// The user's presets for new elements (settings sections "Default", the five text presets and
// "Bemassung"). The settings store reads and writes them; element constructors read them through
// ApplyDefaults.
#include <QString>

namespace velto {

// One preset group of line figures (keys after the prefixes LD_, FREI_LD_ and BEZ_LD_).
struct TLinePreset {
    int C1 = 0;               // line colour
    int C2 = 255;             // second colour of two-colour lines
    int Breite = 2;           // line width
    int Stil = 0;             // line style
    bool Zweifarbig = false;  // two-colour line
    int StartStyle = 0;
    int EndStyle = 0;
    int PfeilGroesse = 2;     // line-end size index
    bool Inner = false;
    bool Quer = false;
    int InnerColor = 0xFFFF;
    int QuerColor = 0xFF0000;
};

// Closed figures (keys FD_...): circles, rectangles and polygons.
struct TAreaPreset {
    int LC = 0;               // outline colour
    int FC = 0xFFFFFF;        // fill colour
    int Breite = 2;
    int Stil = 0;             // closed line style
    int Penstyle = 0;         // fill style
    bool Zweifarbig = false;
    int PenColor2 = 255;
    bool NoLine = false;
    bool NoFill = true;
    bool Inner = false;
    bool Quer = false;
    int InnerColor = 0xFFFF;
    int QuerColor = 0xFF0000;
    int FillWidth = 1;        // hatch width
    int FillDistance = 20;    // hatch distance
};

// Junction points (keys LP_...).
struct TSolderPointPreset {
    int PWIDTH = 2;
    int PCOLOR = 3;
    int PStyle = 12;
    int BCOLOR = 0;
};

// One text preset section ("Text-Default", "TextRect-Default", ...).
struct TTextPreset {
    QString Name = QStringLiteral("Arial");
    int Height = 40;
    bool Bold = false;
    bool Italic = false;
    int Color = 0;
    int Ausrichtung = 0;      // alignment
    bool TextFill = false;
    int TextFillColor = 0xFFFFFF;
};

// Section "Bemassung": the dimension style new dimensions copy.
struct TDimensionPreset {
    int Pfeilwinkel = 15;     // arrow angle in degrees
    int Pfeillaenge = 28;     // arrow length
    int NK = 10;              // number format of dimension values
    bool Dezimalpunkt = true;
    int Col_Hilfslinie = 0x808080;
    int Col_Masslinie = 0x808080;
    int Col_Text = 0x808080;
    QString Fontname = QStringLiteral("ARIAL");
    int Fonthoehe = 32;
    bool Font_Bold = false;
    bool Font_Italic = false;
};

struct TPresets {
    TLinePreset Line;         // LD_
    TLinePreset Freehand;     // FREI_LD_
    TLinePreset Bezier;       // BEZ_LD_
    TAreaPreset Area;         // FD_
    TSolderPointPreset SolderPoint;
    TTextPreset Text{QStringLiteral("Arial"), 40};             // "Text-Default"
    TTextPreset TextRect{QStringLiteral("Arial"), 40};         // "TextRect-Default"
    TTextPreset TextKontakt{QStringLiteral("Arial"), 18};      // "TextKontakt-Default"
    TTextPreset TextWert{QStringLiteral("Arial"), 24};         // "TextWert-Default"
    TTextPreset TextBez{QStringLiteral("Arial"), 24};          // "TextBez-Default"
    TDimensionPreset Dimension;
    // The kind the dimension tool makes (0 standard, 1 radial, 2 diameter, 3 angular), chosen in
    // the dimension button's menu; not kept in the settings file.
    int DimKind = 0;
};

// The presets in force for this run: the settings store fills them at start, the presets
// dialogs change them, element constructors read them.
TPresets& CurrentPresets();

} // namespace velto
