/*
 * Holds pointers to the entries and submenus of Bibo_Popup. BuildPopup creates the menu and fills
 * every field, and UpdatePopupStates enables the fields from the library's state. The panel keeps
 * this struct behind popup_, so only files that include this header need QAction.
 */
#pragma once
// The entries of the library panel's popup menu (Bibo_Popup), named as everywhere else.
#include "library/library_panel.h"

#include <QAction>
#include <QMenu>

namespace velto {

struct TLibraryPanel::TPopupActions {
    QAction* Eigenschaften2 = nullptr;
    QAction* Eigenschaften_Alle = nullptr;
    QAction* Neu2 = nullptr;
    QAction* Bauteilkopieren1 = nullptr;
    QAction* Loeschen2 = nullptr;
    QMenu* BibliotheksSeite1 = nullptr;
    QAction* NeueBibliotheksseiteerstellen1 = nullptr;
    QAction* BibliothekSeitekopieren1 = nullptr;
    QAction* Bibliotheksseiteumbenennen1 = nullptr;
    QAction* Bibliotheksseitelschen1 = nullptr;
    QAction* BiboLeeren1 = nullptr;
    QMenu* BiboAufBlattkopieren1 = nullptr;
    QAction* ErstellealsneuesBlatt1 = nullptr;
    QAction* Ebene1 = nullptr;
    QMenu* Extras1 = nullptr;
    QAction* BackupErstellen1 = nullptr;
    QAction* BackupEinspielen1 = nullptr;
    QAction* BiboExplorer1 = nullptr;
};

} // namespace velto
