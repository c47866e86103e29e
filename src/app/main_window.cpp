#include "app/main_window.h"

#include "base/version.h"

namespace velto {

TForm1::TForm1(const QStringList& arguments, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kProgramCaption);
}

TForm1::~TForm1() = default;

} // namespace velto
