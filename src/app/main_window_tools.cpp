// The tool column, its menus and the main window's answers to the page editors' events.
#include "app/main_window.h"

#include "app/tool_images.h"

#include "app/tool_column.h"
#include "base/presets.h"
#include "base/settings.h"
#include "base/translation_table.h"
#include "editor/creating_tools.h"
#include "editor/editor.h"
#include "editor/scroll_box.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <algorithm>

namespace velto {
namespace {

const QString kSelectCaption = QStringLiteral("ESC");

// The caption of a hot key: a key beginning with "-" means none.
QString HotkeyCaption(const QString& key) {
    return key.startsWith(QLatin1Char('-')) ? QString() : key;
}

} // namespace

// ---- the tool column ----------------------------------------------------------------------------

void TForm1::BuildToolColumn() {
    modeGroup_ = new QButtonGroup(this);
    modeGroup_->setExclusive(true);
    for (const TModeButtonInfo& info : ModeButtons()) {
        auto* button = new TModeButton(info, TB_Modus);
        QAction* place = TB_Modus->addWidget(button);
        modeGroup_->addButton(button, info.Tag);
        const QString name = QString::fromLatin1(info.Name);
        if (name == QLatin1String("TB_Standard")) TB_Standard = button;
        if (name == QLatin1String("TB_Rect")) TB_Rect = button;
        if (name == QLatin1String("TB_Circle")) TB_Circle = button;
        if (name == QLatin1String("TB_Spezialform")) TB_Spezialform = button;
        if (name == QLatin1String("TB_Bemassung")) TB_Bemassung = button;
        if (name == QLatin1String("TB_Kontakt")) {
            // The contact tool is not offered in the column.
            TB_Kontakt = button;
            place->setVisible(false);
        }
    }
    TB_Standard->setChecked(true);
    connect(modeGroup_, &QButtonGroup::idClicked, this, &TForm1::TB_ModeClick);
    BuildModeMenus();
    BuildSnapButtons();
    // Key presses reach the page editors first; this filter keeps menu shortcuts away from edit
    // fields and routes the keys that leave the full-screen view.
    qApp->installEventFilter(this);
}

void TForm1::BuildModeMenus() {
    const auto menu = [this](const char* name) {
        auto* m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    Pop_Bemassung = menu("Pop_Bemassung");
    auto* kinds = new QActionGroup(Pop_Bemassung);
    const char* kindNames[] = {"BEM_Standard", "BEM_Radial", "BEM_Durchmesser", "BEM_Winkel"};
    for (int kind = 0; kind < 4; ++kind) {
        QAction* a = Pop_Bemassung->addAction(GetText(2800 + kind));
        a->setObjectName(QString::fromLatin1(kindNames[kind]));
        a->setCheckable(true);
        kinds->addAction(a);
        connect(a, &QAction::triggered, this, [this, kind] {
            CurrentPresets().DimKind = kind;
            ApplyEditOptions();
            UpdateModePictures();
        });
    }
    connect(Pop_Bemassung, &QMenu::aboutToShow, this, [this] {
        const QList<QAction*> entries = Pop_Bemassung->actions();
        const int kind = CurrentPresets().DimKind;
        for (int i = 0; i < entries.size(); ++i)
            entries[i]->setChecked(i == kind);
    });

    // Rectangle and circle: drawn from the centre or from a corner.
    const auto centreMenu = [this, &menu](QMenu*& target, const char* name, const char* centre,
                                          const char* corner, bool TGeneralSettings::*setting) {
        target = menu(name);
        auto* group = new QActionGroup(target);
        for (auto [entryName, message, on] :
             {std::tuple{centre, 2810, true}, std::tuple{corner, 2811, false}}) {
            QAction* a = target->addAction(GetText(message));
            a->setObjectName(QString::fromLatin1(entryName));
            a->setCheckable(true);
            group->addAction(a);
            connect(a, &QAction::triggered, this, [this, setting, on = on] {
                settings_->General.*setting = on;
                ApplyEditOptions();
                UpdateModePictures();
            });
        }
        QMenu* m = target;
        connect(m, &QMenu::aboutToShow, this, [this, m, setting] {
            const bool on = settings_->General.*setting;
            m->actions().at(0)->setChecked(on);
            m->actions().at(1)->setChecked(!on);
        });
    };
    centreMenu(Pop_Rectangle, "Pop_Rectangle", "Mittelpunkt2", "Ecke2",
               &TGeneralSettings::RectZentriert);
    centreMenu(Pop_Circle, "Pop_Circle", "Mittelpunkt1", "Ecke1",
               &TGeneralSettings::CircleZentriert);
    Pop_Spezialformen = menu("Pop_Spezialformen");

    for (auto [button, popup] : {std::pair{TB_Bemassung, Pop_Bemassung},
                                 {TB_Rect, Pop_Rectangle},
                                 {TB_Circle, Pop_Circle}}) {
        button->SetHasMenu(true);
        connect(button, &TModeButton::MenuRequested, this,
                [this, button = button, popup = popup] { ShowModeMenu(button, popup); });
    }
    BuildSpecialShapeMenu();
}

void TForm1::ShowModeMenu(TModeButton* button, QMenu* menu) {
    menu->popup(button->mapToGlobal(button->rect().topRight()));
}

// Captions (hot keys), hints and pictures of the column; the settings must be loaded.
void TForm1::ApplyToolColumnSettings() {
    for (QAbstractButton* b : modeGroup_->buttons()) {
        const TModeButtonInfo* info = ModeButtonByName(b->objectName());
        if (!info) continue;
        b->setToolTip(GetText(info->Hint));
        b->setText(info->Hotkey < 0 ? kSelectCaption
                                    : HotkeyCaption(settings_->Hotkeys[size_t(info->Hotkey)]));
        if (info->Picture < IL_Modi.size()) b->setIcon(IL_Modi.at(info->Picture));
    }
    UpdateModePictures();
}

// The pictures that follow the rectangle, circle and dimension settings.
void TForm1::UpdateModePictures() {
    if (IL_Modi.isEmpty() || !settings_) return;
    const auto& g = settings_->General;
    const auto picture = [this](int index) { return IL_Modi.value(index); };
    TB_Rect->setIcon(picture(g.RectZentriert ? kRectCentredPicture : kRectPicture));
    TB_Circle->setIcon(picture(g.CircleZentriert ? kCircleCentredPicture : kCirclePicture));
    TB_Bemassung->setIcon(picture(kDimensionPicture + qBound(0, CurrentPresets().DimKind, 3)));
}

void TForm1::TB_ModeClick(int tag) {
    const std::optional<TToolMode> mode = ModeOfTag(tag);
    TEditor* editor = CurrentEditor();
    if (!mode || !editor) {
        SyncToolColumn();
        return;
    }
    editor->SetMode(*mode);
}

void TForm1::SyncToolColumn() {
    const TEditor* editor = CurrentEditor();
    if (!editor || !modeGroup_) return;
    const std::optional<int> tag = TagOfMode(editor->Mode());
    if (tag) {
        if (QAbstractButton* b = modeGroup_->button(*tag)) b->setChecked(true);
    } else if (QAbstractButton* checked = modeGroup_->checkedButton()) {
        // Placing has no button: none is down.
        modeGroup_->setExclusive(false);
        checked->setChecked(false);
        modeGroup_->setExclusive(true);
    }
    ShowModeHints(editor->Mode());
    const TKeyHints keys = ModeKeyHints(editor->Mode());
    SetKeyHints(keys.Ctrl, keys.Shift, keys.Alt);
}

// ---- the page editors' events -------------------------------------------------------------------

void TForm1::ConnectEditorEvents(TEditor* editor) {
    if (settings_) {
        editor->Options = TEditOptions::FromSettings(settings_->General);
        editor->Options.DimensionKind = CurrentPresets().DimKind;
        // Handles grow with the screen scaling of the settings.
        editor->ScreenPpi = EffectiveScreenPPI(settings_->General, logicalDpiX());
    }
    // A new page takes over the mode of the page shown now (not the pages of a file being read,
    // which are made while no page is shown).
    if (const TEditor* shown = CurrentEditor();
        shown && shown != editor && ScrollBox_Editor->Content() == shown) {
        const TToolMode mode = shown->Mode();
        if (TagOfMode(mode) && mode != TToolMode::Picture) editor->SetMode(mode);
    }
    connect(editor, &TEditor::SelectionChanged, this, &TForm1::UpdateCommandStates);
    // The numbered cursors (zoom, nodes, rotate, shear) are made with the window's pictures.
    editor->ScreenCursorHook = [](int number) { return ScreenCursor(number); };
    // The picture tool asks through the window's file dialog (tests answer it).
    editor->ChoosePictureFile = [this] {
        return FileHooks.OpenFileName(DocumentsFolder(), PictureFileFilter());
    };
    ConnectEditCommands(editor);
    ConnectPropertiesPanel(editor);
    connect(editor, &TEditor::ToolFinished, this, [this, editor] { EditorToolFinished(editor); });
    connect(editor, &TEditor::CreationStarted, this, [this, editor](bool active) {
        if (editor == CurrentEditor()) EditorCreationStarted(active);
    });
    connect(editor, &TEditor::ModeChanged, this, [this, editor] { EditorModeChanged(editor); });
    connect(editor, &TEditor::NextPageRequested, this, [this, editor](bool backwards) {
        if (editor == CurrentEditor()) EditorNextPage(backwards);
    });
    connect(editor, &TEditor::HintChanged, this,
            [this, editor](const QString& caption, const QString& text) {
                if (editor != CurrentEditor()) return;
                if (caption.isEmpty() && text.isEmpty())
                    ShowModeHints(editor->Mode());
                else
                    SetHints(caption, text);
            });
    connect(editor, &TEditor::KeyHintsChanged, this, [this, editor](int ctrl, int shift, int alt) {
        if (editor == CurrentEditor()) SetKeyHints(ctrl, shift, alt);
    });
    // Hot keys, and the tool column following the page that is shown.
    editor->installEventFilter(this);
}

void TForm1::EditorToolFinished(TEditor* editor) {
    if (editor == CurrentEditor()) TB_Standard->setChecked(true);
    editor->SetMode(TToolMode::Select);
    // Repeated duplicating ends with the tool.
    if (QAction* duplicate = Command(QStringLiteral("Duplizieren1"));
        duplicate && duplicate->isCheckable() && duplicate->isChecked())
        duplicate->setChecked(false);
}

// While an element is built by several clicks nothing else may be chosen.
void TForm1::EditorCreationStarted(bool active) {
    for (QWidget* w : std::initializer_list<QWidget*>{MainMenu1, TB_Modus, ToolBar1, ScrollBox_Bibo,
                                                      LMDStatusBar, Blatt_Tabs})
        if (w) w->setEnabled(!active);
}

void TForm1::EditorModeChanged(TEditor* editor) {
    if (editor != CurrentEditor()) return;
    SyncToolColumn();
}

void TForm1::EditorNextPage(bool backwards) {
    StepPage(backwards);
}

// A single character typed on the page (without Ctrl) presses the tool button with exactly that
// caption.
bool TForm1::EditorKeyPress(TEditor* editor, QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (editor != CurrentEditor() || editor->LeftDown) return false;
    const QString text = event->text().toUpper();
    if (text.size() != 1 || !text.at(0).isPrint() || text.at(0).isSpace()) return false;
    for (QAbstractButton* b : modeGroup_->buttons()) {
        if (b->text() != text || !b->isEnabled() || b == TB_Kontakt) continue;
        if (!TB_Modus->isEnabled()) return false;
        b->click();
        return true;
    }
    return false;
}

// ---- hints --------------------------------------------------------------------------------------

void TForm1::ShowModeHints(TToolMode mode) {
    if (mode == TToolMode::Placing) {
        SetHints(GetText(5140) + QLatin1Char(':'), GetText(5141));
        return;
    }
    QString caption;
    if (const std::optional<int> tag = TagOfMode(mode))
        if (QAbstractButton* b = modeGroup_->button(*tag)) caption = b->toolTip();
    SetHints(caption.isEmpty() ? QString() : caption + QLatin1Char(':'),
             GetText(ModeStatusMessage(mode)));
}

void TForm1::SetHints(const QString& caption, const QString& text) {
    L_Hint1->setText(caption);
    L_Hint2->setText(text);
    L_Hint2->setToolTip(text); // the whole text, also when the bar shows only its start
}

void TForm1::SetKeyHints(int ctrl, int shift, int alt) {
    keyHints_[0] = ctrl;
    keyHints_[1] = shift;
    keyHints_[2] = alt;
    RefreshKeyHints();
}

// A key hint that would switch off a snap that is off already is not shown.
void TForm1::RefreshKeyHints() {
    if (!settings_) return;
    const auto& g = settings_->General;
    const struct {
        QLabel* label;
        Qt::KeyboardModifier key;
        int keyName; // 4220 "Ctrl", 4221 "Shift", 4222 "Alt"
        int number;
        bool pointless;
    } keys[] = {
        {L_Key_STRG, Qt::ControlModifier, 4220, keyHints_[0],
         (keyHints_[0] == 1 && !g.RasterFang) || (keyHints_[0] == 3 && g.DrehWinkelFang <= 0)},
        {L_Key_SHIFT, Qt::ShiftModifier, 4221, keyHints_[1], keyHints_[1] == 1 && !g.WinkelFang},
        {L_Key_ALT, Qt::AltModifier, 4222, keyHints_[2], keyHints_[2] == 1 && !g.AnschlussFang},
    };
    for (const auto& k : keys) {
        const int message = KeyHintMessage(k.key, k.number);
        const bool shown = message != 0 && !k.pointless;
        // The label names its key: "Ctrl = Snap-to-grid off".
        k.label->setText(shown ? GetText(k.keyName) + QStringLiteral(" = ") + GetText(message)
                               : QString());
        k.label->setVisible(shown);
    }
}

} // namespace velto
