// Component (CP_Bauteil): identifier with its visible switch and automatic numbering, value with
// its visible switch, the value request, the parts-list switch with its four additional texts,
// and the component editor's button. Library clips are no components here (they have no labels).
//
// The identifier and the automatic-numbering switch renumber at once: an automatically numbered
// component takes the next free number of its prefix on its page (on a library page the largest
// one in use, so that library entries do not count up); one without shows its identifier as it
// is, and its children's labels, which may show the parent's identifier, are expanded anew.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"
#include "properties/command_button.h"

#include "base/translation_table.h"
#include "library/library_entries.h"
#include "model/bauteil.h"
#include "model/identifier.h"
#include "tools/next_free_number.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <array>

namespace velto {
namespace {

constexpr int kFirstPartsListText = 8520; // "Add. text 1:" .. "Add. text 4:"

// A child's labels may show its parent's identifier or value: they are expanded again.
void RefreshChildLabels(TBauteil& component, const TTextVariableResolver& resolve) {
    for (TBauteil* child : component.Children()) {
        for (TText* label : {&child->IdentifierText, &child->ValueText}) {
            label->SetText(label->SourceText, resolve);
            label->Refit(resolve);
        }
    }
}

class TComponentCategory : public TPropertyCategory {
public:
    TComponentCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Bauteil, "CP_Bauteil", 8489, KindBit(kindBauteil),
                            fields, parent) {
        E_BtBez = TextWithEx("E_BtBez", "SB_BezEx", 8490, &SB_BezEx);
        CB_BtBezSichtbar = Check("CB_BtBezSichtbar", 8491);
        CB_BtAutoNum = Check("CB_BtAutoNum", 8492);
        AddRow(nullptr, Pair(CB_BtBezSichtbar, CB_BtAutoNum));
        E_BtWert = TextWithEx("E_BtWert", "SB_WertEx", 8493, &SB_WertEx);
        CB_BtWertSichtbar = Check("CB_BtWertSichtbar", 8491);
        CB_BtNachfragen = Check("CB_BtNachfragen", 8494);
        AddRow(nullptr, Pair(CB_BtWertSichtbar, CB_BtNachfragen));
        CB_BtSlist = Check("CB_BtSlist", 8498);
        AddRow(Label(8497), CB_BtSlist);
        for (int i = 0; i < 4; ++i) {
            const QByteArray name = i == 0 ? QByteArray("E_BtSLText")
                                           : "E_BtSLText" + QByteArray::number(i + 1);
            auto* field = new QLineEdit(Body());
            field->setObjectName(QString::fromLatin1(name));
            PartsListLabels[size_t(i)] = new QLabel(Body());
            AddRow(PartsListLabels[size_t(i)], field);
            Fields().RegisterField(field, TFieldKind::Text);
            E_BtSLTexts[size_t(i)] = field;
        }
        B_BtEditor = CommandButton(*this, "B_BtEditor", kComponentEditorCommand, Body());
        Translate(B_BtEditor, 8702);
        AddRow(nullptr, B_BtEditor);
    }

    bool Covers(const TElement& element) const override {
        if (!TPropertyCategory::Covers(element)) return false;
        const auto* component = dynamic_cast<const TBauteil*>(&element);
        return component && !IsLibraryClip(*component);
    }

    void Retranslate() override {
        TPropertyCategory::Retranslate();
        for (int i = 0; i < 4; ++i)
            PartsListLabels[size_t(i)]->setText(QStringLiteral(" - ") +
                                                GetText(kFirstPartsListText + i));
    }

    void BeginFill(const TCategoryContext&) override {
        for (QAbstractButton* button : {static_cast<QAbstractButton*>(SB_BezEx),
                                        static_cast<QAbstractButton*>(SB_WertEx),
                                        static_cast<QAbstractButton*>(B_BtEditor)})
            ShowIfRun(button, Fields());
    }

    void FillElement(TFieldFiller& f, const TElement& e, const TCategoryContext&) override {
        const auto& c = static_cast<const TBauteil&>(e);
        // An automatically numbered component shows its prefix, without the number.
        f.Text(E_BtBez, c.Identifier);
        f.Check(CB_BtBezSichtbar, c.IdentifierVisible);
        f.Check(CB_BtAutoNum, c.AutoNumber);
        f.Text(E_BtWert, c.ValueText.SourceText);
        f.Check(CB_BtWertSichtbar, c.ValueVisible);
        f.Check(CB_BtNachfragen, c.AskOnInsert);
        f.Check(CB_BtSlist, c.InPartsList);
        for (size_t i = 0; i < 4; ++i)
            f.Text(E_BtSLTexts[i], c.PartsListTexts[i]);
    }

    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext& ctx) override {
        auto& c = static_cast<TBauteil&>(e);
        const TTextVariableResolver& resolve = ctx.View.ResolveTextVariables;
        if (sender == E_BtBez) {
            if (c.Identifier == E_BtBez->text()) return {};
            c.Identifier = E_BtBez->text();
            Renumber(c, ctx);
            return {true, true};
        }
        if (sender == CB_BtAutoNum) {
            const bool on = CB_BtAutoNum->isChecked();
            if (c.AutoNumber == on) return {};
            // The trailing digits of "R5" give way to the automatic number; switched off, the
            // identifier is the prefix alone ("K" of K5).
            if (on) c.Identifier = SplitIdentifier(c.Identifier).Prefix;
            c.AutoNumber = on;
            Renumber(c, ctx);
            return {true, true};
        }
        if (sender == E_BtWert) {
            if (c.ValueText.SourceText == E_BtWert->text()) return {};
            c.ValueText.SetText(E_BtWert->text(), resolve);
            c.ValueText.Refit(resolve);
            RefreshChildLabels(c, resolve);
            return {true, true};
        }
        if (sender == CB_BtBezSichtbar) return Flag(c.IdentifierVisible, CB_BtBezSichtbar, true);
        if (sender == CB_BtWertSichtbar) return Flag(c.ValueVisible, CB_BtWertSichtbar, true);
        if (sender == CB_BtNachfragen) return Flag(c.AskOnInsert, CB_BtNachfragen, false);
        if (sender == CB_BtSlist) return Flag(c.InPartsList, CB_BtSlist, false);
        for (size_t i = 0; i < 4; ++i)
            if (sender == E_BtSLTexts[i])
                return {Assign(c.PartsListTexts[i], E_BtSLTexts[i]->text()), false};
        return {};
    }

private:
    // An automatically numbered component takes the next free number of its prefix (not
    // counting itself); any other one shows its identifier as it is.
    static void Renumber(TBauteil& c, const TCategoryContext& ctx) {
        const TTextVariableResolver& resolve = ctx.View.ResolveTextVariables;
        if (c.AutoNumber) {
            c.Number = -1;
            const QString prefix = c.IdentifierParts(resolve).Prefix;
            const int32_t largest =
                ctx.PageElements ? NextFreeNumber(*ctx.PageElements, prefix, resolve) : 0;
            c.SetNumber(ctx.Library ? std::max(largest, 0) : NumberAfter(largest), resolve);
        } else {
            c.RefreshIdentifierText(resolve);
        }
        RefreshChildLabels(c, resolve);
    }

    static TWriteResult Flag(bool& flag, const QCheckBox* box, bool geometry) {
        if (!Assign(flag, box->isChecked())) return {};
        return {true, geometry};
    }

    QCheckBox* Check(const char* name, int message) {
        auto* box = new QCheckBox(Body());
        box->setObjectName(QString::fromLatin1(name));
        Translate(box, message);
        Fields().RegisterField(box, TFieldKind::Check);
        return box;
    }

    // Two check boxes side by side in one row.
    QWidget* Pair(QCheckBox* left, QCheckBox* right) {
        auto* row = new QWidget(Body());
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        left->setParent(row);
        right->setParent(row);
        layout->addWidget(left);
        layout->addWidget(right);
        layout->addStretch(1);
        return row;
    }

    // A text field with its label and the "..." of the extended text dialog.
    QLineEdit* TextWithEx(const char* name, const char* exName, int label, QToolButton** ex) {
        auto* field = new QLineEdit(Body());
        field->setObjectName(QString::fromLatin1(name));
        *ex = ExTextButton(*this, exName, field, Body());
        AddRow(Label(label), field, *ex);
        Fields().RegisterField(field, TFieldKind::Text);
        return field;
    }

    QLineEdit* E_BtBez;
    QToolButton* SB_BezEx = nullptr;
    QCheckBox* CB_BtBezSichtbar;
    QCheckBox* CB_BtAutoNum;
    QLineEdit* E_BtWert;
    QToolButton* SB_WertEx = nullptr;
    QCheckBox* CB_BtWertSichtbar;
    QCheckBox* CB_BtNachfragen;
    QCheckBox* CB_BtSlist;
    std::array<QLineEdit*, 4> E_BtSLTexts{};
    std::array<QLabel*, 4> PartsListLabels{};
    QPushButton* B_BtEditor;
};

} // namespace

TPropertyCategory* MakeComponentCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TComponentCategory(fields, parent);
}

} // namespace velto
