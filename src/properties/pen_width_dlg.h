#pragma once
// TStrichstaerkeDlg: "Adjust pen width": a fixed width or a percentage of each width, for the
// selected figures.
#include "editor/restyle_commands.h"

#include <QDialog>

class QRadioButton;
class QSpinBox;

namespace velto {

class TStrichstaerkeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TStrichstaerkeDlg(QWidget* parent = nullptr);
    void SetChange(const TPenWidthChange& change);
    TPenWidthChange Change() const;

    QRadioButton* RB_Fest;
    QSpinBox* SE_Breite;
    QRadioButton* RB_Prozent;
    QSpinBox* SE_Prozent;
};

} // namespace velto
