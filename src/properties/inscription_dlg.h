#pragma once
// TBTFontDlg: "Inscription": the fonts of component identifiers, values and contacts, with a
// preview, applied to the whole project, the current page, the selected components or the
// library page.
#include "editor/restyle_commands.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace velto {

class TInscriptionPreview;

enum class TInscriptionScope { Project, Page, Selected, Library };

class TBTFontDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBTFontDlg(QWidget* parent = nullptr);

    // The colour dialog; false when cancelled. Null: the platform's dialog.
    std::function<bool(QColor& colour)> ChooseColour;

    void SetFonts(const TLabelFonts& fonts);
    TLabelFonts Fonts() const;
    // "Selected comp." is offered (and chosen) only with selected components; else "Current
    // page" is chosen. "Library page" is offered when there is one.
    void SetScopes(bool selectedComponents, bool libraryPage);
    TInscriptionScope Scope() const;

    // One group of controls per kind of label.
    struct TGroup {
        QSpinBox* Height = nullptr;
        QComboBox* FontName = nullptr;
        QToolButton* Colour = nullptr;
        QCheckBox* Bold = nullptr;
        QCheckBox* Italic = nullptr;
    };
    TGroup Bez, Wert, Kontakt;
    QRadioButton* RB_Alles;
    QRadioButton* RB_Seite;
    QRadioButton* RB_Markierte;
    QRadioButton* RB_Bibo;

private:
    QWidget* MakeGroup(TGroup& group, int caption, const char* prefix);
    void SetGroup(TGroup& group, const TLabelFont& font);
    TLabelFont GroupFont(const TGroup& group) const;
    void ShowColour(QToolButton* button, QColor colour);
    void UpdatePreview();

    TInscriptionPreview* preview_;
};

} // namespace velto
