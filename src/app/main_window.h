#pragma once
// The main window: owns the document and lays out tool bars, library panel, tool column,
// drawing area, side panels, sheet tabs and status bar.
#include <QMainWindow>
#include <QStringList>

namespace velto {

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(const QStringList& arguments, QWidget* parent = nullptr);
    ~TForm1() override;
};

} // namespace velto
