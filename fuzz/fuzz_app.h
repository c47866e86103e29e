#pragma once
// The application object the fuzz entry points need: texts are laid out with the font's glyph
// outlines, which need the GUI application (offscreen).
#include <QGuiApplication>

namespace velto::fuzz {

// Starts it once, for the life of the program.
inline void StartGuiApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velto_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace velto::fuzz
