// Parent-Child (CP_ParentChild): whether the shown components are parents or children, their
// children or parent in a grid, and the buttons of the link operations. The buttons hand their
// operation to the main window; the grid's page names come from the link lookups.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/link_lookups.h"

#include "base/translation_table.h"
#include "model/bauteil.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace velto {
namespace {

// Colours for the status line and the buttons: bluish for parent operations, reddish for child
// ones.
const QColor kParentColour(238, 240, 255);
const QColor kChildColour(255, 238, 240);
// The grid always has room for at least two rows, including empty ones.
constexpr int kMinimumRows = 2;

class TParentChildCategory : public TPropertyCategory {
public:
    // Shown only for components. Each operation button emits its command name rather than changing
    // any element itself.
    TParentChildCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::ParentChild, "CP_ParentChild", 8774, KindBit(kindBauteil),
                            fields, parent) {
        P_ParentChildStatus = new QLabel(Body());
        P_ParentChildStatus->setObjectName(QStringLiteral("P_ParentChildStatus"));
        P_ParentChildStatus->setAutoFillBackground(true);
        AddRow(nullptr, P_ParentChildStatus);
        P_NoChildren = new QLabel(Body());
        P_NoChildren->setObjectName(QStringLiteral("P_NoChildren"));
        Translate(P_NoChildren, 8780);
        AddRow(nullptr, P_NoChildren);
        SG_ChildList = new QTableWidget(0, 4, Body());
        SG_ChildList->setObjectName(QStringLiteral("SG_ChildList"));
        SG_ChildList->verticalHeader()->hide();
        SG_ChildList->setEditTriggers(QAbstractItemView::NoEditTriggers);
        SG_ChildList->setSelectionBehavior(QAbstractItemView::SelectRows);
        AddRow(nullptr, SG_ChildList);
        B_SetNewParent = CommandButton("B_SetNewParent", 8781, "SetNewParent", kChildColour);
        B_DeleteParent = CommandButton("B_DeleteParent", 8782, "DeleteParent", kChildColour);
        B_SetParentStatus = CommandButton("B_SetParentStatus", 8783, "SetParentStatus", kParentColour);
        B_DeleteParentStatus =
            CommandButton("B_DeleteParentStatus", 8784, "DeleteParentStatus", kParentColour);
        B_Kontaktspiegel = CommandButton("B_Kontaktspiegel", 8787, "Kontaktspiegel", kParentColour);
    }

    // The shown components are collected afresh for each fill.
    void BeginFill(const TCategoryContext&) override { shown_.clear(); }

    void FillElement(TFieldFiller&, const TElement& e, const TCategoryContext&) override {
        // The static cast relies on the kind mask letting only components reach this category.
        shown_.push_back(static_cast<const TBauteil*>(&e));
    }

    void EndFill(TFieldFiller&, const TCategoryContext&) override {
        // All optional widgets start hidden, and FillOne or FillSeveral then shows the ones that
        // apply.
        for (QWidget* w : std::initializer_list<QWidget*>{P_NoChildren, SG_ChildList, B_SetNewParent,
                                                          B_DeleteParent, B_SetParentStatus,
                                                          B_DeleteParentStatus, B_Kontaktspiegel})
            w->hide();
        // Resets the status colour to the category's own before SetStatus may tint it.
        P_ParentChildStatus->setPalette(palette());
        // The status line appears only for a single component, and FillOne may still hide it.
        P_ParentChildStatus->setVisible(shown_.size() == 1);
        if (shown_.size() == 1)
            FillOne(*shown_.front());
        else
            FillSeveral();
        // The grid is shown together with the delete-parent-status button only for a single parent
        // with children, so the contact-mirror button appears in that case alone.
        B_Kontaktspiegel->setVisible(!SG_ChildList->isHidden() && !B_DeleteParentStatus->isHidden());
    }

private:
    // Each button carries its command name. A click emits CommandRequested with that name and the
    // button, and the main window carries the operation out.
    QPushButton* CommandButton(const char* name, int message, const char* command, QColor colour) {
        auto* button = new QPushButton(Body());
        button->setObjectName(QString::fromLatin1(name));
        Translate(button, message);
        QPalette p = button->palette();
        p.setColor(QPalette::Button, colour);
        button->setPalette(p);
        button->setAutoFillBackground(true);
        AddRow(nullptr, button);
        // The command is a string literal with static lifetime, so capturing its pointer in the
        // lambda stays valid.
        connect(button, &QPushButton::clicked, this, [this, button, command] {
            emit CommandRequested(QString::fromLatin1(command), button);
        });
        return button;
    }

    void SetStatus(int message, QColor colour) {
        P_ParentChildStatus->setText(GetText(message));
        QPalette p = P_ParentChildStatus->palette();
        p.setColor(QPalette::Window, colour);
        P_ParentChildStatus->setPalette(p);
    }

    static QString PageOf(const TElement& e) {
        // Without a PageName lookup, the page column stays empty.
        return LinkLookups().PageName ? LinkLookups().PageName(e) : QString();
    }

    // The header of column 0 depends on the case (children or parent). The other three headers are
    // fixed.
    void FillGrid(int header, const std::vector<std::array<QString, 4>>& rows) {
        SG_ChildList->setHorizontalHeaderLabels(
            {QString(), GetText(8777), GetText(8778), GetText(8779)});
        SG_ChildList->setHorizontalHeaderItem(0, new QTableWidgetItem(GetText(header)));
        // Rows beyond the data stay blank after clearContents. Example: a single parent row still
        // leaves a second, empty row.
        SG_ChildList->setRowCount(std::max<int>(kMinimumRows, int(rows.size())));
        SG_ChildList->clearContents();
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < 4; ++c)
                SG_ChildList->setItem(r, c, new QTableWidgetItem(rows[size_t(r)][size_t(c)]));
        // The grid is sized to show every row without scrolling: the header height plus each row
        // and a one-pixel line.
        const int rowHeight = SG_ChildList->verticalHeader()->defaultSectionSize();
        SG_ChildList->setFixedHeight(SG_ChildList->horizontalHeader()->sizeHint().height() +
                                     SG_ChildList->rowCount() * (rowHeight + 1));
        SG_ChildList->show();
    }

    void FillOne(const TBauteil& c) {
        if (c.IsParent) {
            SetStatus(8785, kParentColour);
            if (c.Children().empty()) {
                P_NoChildren->show();
            } else {
                std::vector<std::array<QString, 4>> rows;
                int n = 0;
                // Children are numbered from 1 in list order.
                for (const TBauteil* child : c.Children())
                    rows.push_back({QString::number(++n), PageOf(*child),
                                    child->IdentifierText.DisplayText, child->ValueText.DisplayText});
                FillGrid(8775, rows);
            }
            B_DeleteParentStatus->show();
        } else if (const TBauteil* parent = c.Parent()) {
            SetStatus(8786, kChildColour);
            FillGrid(8776, {{QStringLiteral("->"), PageOf(*parent),
                             parent->IdentifierText.DisplayText, parent->ValueText.DisplayText}});
            B_SetNewParent->show();
            B_DeleteParent->show();
        } else {
            // A component that is neither parent nor child gets no status line, only the
            // set-new-parent and set-parent-status buttons.
            P_ParentChildStatus->hide();
            B_SetNewParent->show();
            B_SetParentStatus->show();
        }
    }

    void FillSeveral() {
        // For several components, each button shows if any one of them allows it, and no grid is
        // shown.
        bool child = false, parent = false, neither = false;
        for (const TBauteil* c : shown_) {
            child = child || c->Parent() != nullptr;
            parent = parent || c->IsParent;
            neither = neither || (!c->IsParent && !c->Parent());
        }
        // Example: one child plus one plain component show set-new-parent, delete-parent and
        // set-parent-status.
        B_SetNewParent->setVisible(child || neither);
        B_DeleteParent->setVisible(child);
        B_DeleteParentStatus->setVisible(parent);
        B_SetParentStatus->setVisible(neither);
    }

    // Points to the components of the current fill. The category does not own them.
    std::vector<const TBauteil*> shown_;
    QLabel* P_ParentChildStatus;
    QLabel* P_NoChildren;
    QTableWidget* SG_ChildList;
    QPushButton* B_SetNewParent;
    QPushButton* B_DeleteParent;
    QPushButton* B_SetParentStatus;
    QPushButton* B_DeleteParentStatus;
    QPushButton* B_Kontaktspiegel;
};

} // namespace

TPropertyCategory* MakeParentChildCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TParentChildCategory(fields, parent);
}

} // namespace velto
