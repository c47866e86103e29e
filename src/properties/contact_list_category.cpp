// Contacts of one component (CP_Kontaktliste): a two-column list with one row per contact in the
// component's symbol (found through groups, in drawing order): the contact's name, and its text,
// which is edited in place; each text has the "..." of the extended text dialog. The list is as
// high as its rows: (row height + 1) x rows + 15 pixels.
//
// The rows' fields are kept once made (the panel knows its fields for good); rows beyond the
// shown component's contacts are hidden.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"
#include "properties/command_button.h"

#include "model/bauteil.h"
#include "model/kontakt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

namespace velto {
namespace {

constexpr int kListMargin = 15;

class TContactListCategory : public TPropertyCategory {
public:
    TContactListCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Kontaktliste, "CP_Kontaktliste", 8708,
                            KindBit(kindBauteil), fields, parent) {
        VE_Kontakte = new QTableWidget(0, 2, Body());
        VE_Kontakte->setObjectName(QStringLiteral("VE_Kontakte"));
        VE_Kontakte->horizontalHeader()->hide();
        VE_Kontakte->verticalHeader()->hide();
        VE_Kontakte->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        VE_Kontakte->horizontalHeader()->setStretchLastSection(true);
        VE_Kontakte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        VE_Kontakte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        VE_Kontakte->setSelectionMode(QAbstractItemView::NoSelection);
        VE_Kontakte->setEditTriggers(QAbstractItemView::NoEditTriggers);
        VE_Kontakte->setFocusPolicy(Qt::NoFocus);
        rowHeight_ = QLineEdit().sizeHint().height();
        VE_Kontakte->verticalHeader()->setDefaultSectionSize(rowHeight_);
        AddRow(nullptr, VE_Kontakte);
        ShowRows(0);
    }

    // The height the list takes for its shown rows.
    int ListHeight(int rows) const { return (rowHeight_ + 1) * rows + kListMargin; }

    void BeginFill(const TCategoryContext&) override { shown_ = 0; }

    void FillElement(TFieldFiller& f, const TElement& e, const TCategoryContext&) override {
        // Shown for exactly one component: only the first one fills the list.
        if (!f.First()) return;
        const std::vector<TKontakt*> contacts = static_cast<const TBauteil&>(e).Contacts();
        while (rows_.size() < contacts.size())
            AddListRow();
        for (size_t i = 0; i < contacts.size(); ++i) {
            rows_[i].Key->setText(contacts[i]->ContactName);
            f.Text(rows_[i].Value, contacts[i]->SourceText);
            ShowIfRun(rows_[i].Ex, Fields());
        }
        shown_ = int(contacts.size());
    }

    void EndFill(TFieldFiller&, const TCategoryContext&) override { ShowRows(shown_); }

    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext& ctx) override {
        const int row = RowOf(sender);
        if (row < 0) return {};
        const std::vector<TKontakt*> contacts = static_cast<TBauteil&>(e).Contacts();
        if (row >= int(contacts.size())) return {};
        TKontakt& contact = *contacts[size_t(row)];
        const QString text = rows_[size_t(row)].Value->text();
        if (contact.SourceText == text) return {};
        // Font, height and alignment stay; the frame follows the new text.
        contact.SetText(text, ctx.View.ResolveTextVariables);
        contact.Refit(ctx.View.ResolveTextVariables);
        return {true, true};
    }

private:
    struct TListRow {
        QTableWidgetItem* Key;
        QLineEdit* Value;
        QToolButton* Ex;
    };

    void AddListRow() {
        const int row = int(rows_.size());
        VE_Kontakte->setRowCount(row + 1);
        auto* key = new QTableWidgetItem;
        key->setFlags(Qt::ItemIsEnabled);
        VE_Kontakte->setItem(row, 0, key);
        auto* cell = new QWidget;
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* value = new QLineEdit(cell);
        value->setObjectName(QStringLiteral("VE_Kontakte_Wert%1").arg(row));
        value->setFrame(false);
        QToolButton* ex =
            ExTextButton(*this, QStringLiteral("VE_Kontakte_Ex%1").arg(row).toLatin1().constData(),
                         value, cell);
        layout->addWidget(value, 1);
        layout->addWidget(ex);
        VE_Kontakte->setCellWidget(row, 1, cell);
        Fields().RegisterField(value, TFieldKind::Text);
        rows_.push_back({key, value, ex});
    }

    void ShowRows(int count) {
        for (int i = 0; i < int(rows_.size()); ++i)
            VE_Kontakte->setRowHidden(i, i >= count);
        VE_Kontakte->setFixedHeight(ListHeight(count));
    }

    int RowOf(const QObject* sender) const {
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].Value == sender) return int(i);
        return -1;
    }

    QTableWidget* VE_Kontakte;
    std::vector<TListRow> rows_;
    int rowHeight_ = 20;
    int shown_ = 0;
};

} // namespace

TPropertyCategory* MakeContactListCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TContactListCategory(fields, parent);
}

} // namespace velto
