// Text-Link (CP_Link): the target a text links to and the texts that use it as theirs, the
// buttons of the link operations (handed to the main window), the external link and the
// reversed text direction, which are written here.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/fields.h"
#include "properties/link_lookups.h"

#include "base/translation_table.h"
#include "model/text.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace velto {
namespace {

// The grids keep at least this many rows, so one link source shows one filled row and one blank
// row, while five sources show five rows.
constexpr int kMinimumRows = 2;

class TTextLinkCategory : public TPropertyCategory {
public:
    TTextLinkCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Link, "CP_Link", 8820, KindBit(kindText), fields, parent) {
        // Rows are added to the body in construction order, so this sequence is the on-screen
        // order: the target title and grid, the target buttons, the source title and grid, the
        // external link, then the direction check box.
        P_LinkZielTitel = Title("P_LinkZielTitel");
        SG_LinkZiel = Grid("SG_LinkZiel", 2);
        B_SelectLinkZiel = CommandButton("B_SelectLinkZiel", 8825, "SelectLinkTarget");
        B_DeleteLinkZiel = CommandButton("B_DeleteLinkZiel", 8827, "DeleteLinkTarget");
        B_AlsZielFreigeben = CommandButton("B_AlsZielFreigeben", 8830, "PublishLinkTarget");
        B_NichtAlsZielFreigeben =
            CommandButton("B_NichtAlsZielFreigeben", 8831, "UnpublishLinkTarget");
        P_LinkFromTitel = Title("P_LinkFromTitel");
        SG_LinkFrom = Grid("SG_LinkFrom", 3);
        auto* externTitle = Title("P_LinkExternTitel");
        // Only this title gets its text once here; the other two titles are given their text on
        // each single-element fill.
        Translate(externTitle, 8832);
        E_LinkExtern = AddText("E_LinkExtern", 0);
        B_LinkExtern = CommandButton("B_LinkExtern", 8833, "LinkExternFile");
        CB_TextRichtungUmkehren = AddCheck("CB_TextRichtungUmkehren", 8834);
    }

    // The texts of one fill are collected here and cleared at its start, so EndFill sees only the
    // elements of the current fill.
    void BeginFill(const TCategoryContext&) override { shown_.clear(); }

    void FillElement(TFieldFiller& f, const TElement& e, const TCategoryContext&) override {
        const auto& t = static_cast<const TText&>(e);
        shown_.push_back(&t);
        f.Text(E_LinkExtern, t.ExternalLink);
        f.Check(CB_TextRichtungUmkehren, t.ReverseDirection);
    }

    void EndFill(TFieldFiller&, const TCategoryContext&) override {
        // Exactly one text gets the detailed target and source tables. Zero or several go to
        // FillSeveral, which hides them; with zero texts it also hides the delete and both publish
        // buttons.
        if (shown_.size() == 1)
            FillOne(*shown_.front());
        else
            FillSeveral();
    }

    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext&) override {
        auto& t = static_cast<TText&>(e);
        if (sender == E_LinkExtern) {
            // An unchanged external link returns an empty result and leaves LayoutDirty untouched.
            if (t.ExternalLink == E_LinkExtern->text()) return {};
            t.ExternalLink = E_LinkExtern->text();
            t.LayoutDirty = true; // the link frame follows
            return {true, false};
        }
        if (sender == CB_TextRichtungUmkehren) {
            // The check box is assigned without a comparison, so each toggle reports a change.
            t.ReverseDirection = CB_TextRichtungUmkehren->isChecked();
            t.LayoutDirty = true;
            return {true, true};
        }
        return {};
    }

private:
    // A bold label on its own row; its text is set later by Translate or FillOne.
    QLabel* Title(const char* name) {
        auto* label = new QLabel(Body());
        label->setObjectName(QString::fromLatin1(name));
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        AddRow(nullptr, label);
        return label;
    }
    // A read-only table without row numbers; its header labels are set at fill time.
    QTableWidget* Grid(const char* name, int columns) {
        auto* grid = new QTableWidget(0, columns, Body());
        grid->setObjectName(QString::fromLatin1(name));
        grid->verticalHeader()->hide();
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        AddRow(nullptr, grid);
        return grid;
    }
    // Clicking only emits CommandRequested with the command name and the button; the operation
    // itself is not carried out in this class.
    QPushButton* CommandButton(const char* name, int message, const char* command) {
        auto* button = new QPushButton(Body());
        button->setObjectName(QString::fromLatin1(name));
        Translate(button, message);
        AddRow(nullptr, button);
        connect(button, &QPushButton::clicked, this, [this, button, command] {
            emit CommandRequested(QString::fromLatin1(command), button);
        });
        return button;
    }
    static void FillRows(QTableWidget* grid, const std::vector<QStringList>& rows) {
        // The row count is set before clearContents, so surplus rows are removed and the padding
        // rows end up empty.
        grid->setRowCount(std::max<int>(kMinimumRows, int(rows.size())));
        grid->clearContents();
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < rows[size_t(r)].size(); ++c)
                grid->setItem(r, c, new QTableWidgetItem(rows[size_t(r)][c]));
        const int rowHeight = grid->verticalHeader()->defaultSectionSize();
        // Example: a header 24 high and two rows of default height 30 give 24 + 2 * 31 = 86
        // pixels.
        grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() +
                             grid->rowCount() * (rowHeight + 1));
    }
    static QString PageOf(const TElement& e) {
        // When no page lookup is installed the page column stays empty.
        return LinkLookups().PageName ? LinkLookups().PageName(e) : QString();
    }

    void FillOne(const TText& t) {
        P_LinkZielTitel->show();
        const bool hasTarget = !t.LinkTargetId.isNull();
        P_LinkZielTitel->setText(GetText(hasTarget ? 8823 : 8824));
        SG_LinkZiel->setVisible(hasTarget);
        B_DeleteLinkZiel->setVisible(hasTarget);
        B_SelectLinkZiel->show();
        B_SelectLinkZiel->setText(GetText(hasTarget ? 8826 : 8825));
        if (hasTarget) {
            SG_LinkZiel->setHorizontalHeaderLabels({GetText(8821), GetText(8822)});
            // If no lookup is installed or the target cannot be resolved, the grid still shows one
            // row with two blank cells.
            const TText* target = LinkLookups().LinkTarget ? LinkLookups().LinkTarget(t) : nullptr;
            FillRows(SG_LinkZiel, {target ? QStringList{PageOf(*target), target->DisplayText}
                                          : QStringList{QString(), QString()}});
        }
        // The release flag decides which of the two publish buttons is shown and whether the
        // source section appears at all.
        const bool published = t.LinkTargetReleased;
        B_AlsZielFreigeben->setVisible(!published);
        B_NichtAlsZielFreigeben->setVisible(published);
        P_LinkFromTitel->setVisible(published);
        // The source grid is hidden first and shown only at the very end, so both early returns
        // leave it hidden.
        SG_LinkFrom->hide();
        if (!published) return;
        const std::vector<const TText*> sources =
            LinkLookups().LinkSources ? LinkLookups().LinkSources(t) : std::vector<const TText*>{};
        P_LinkFromTitel->setText(GetText(sources.empty() ? 8829 : 8828));
        if (sources.empty()) return;
        SG_LinkFrom->setHorizontalHeaderLabels({QString(), GetText(8821), GetText(8822)});
        std::vector<QStringList> rows;
        int n = 0;
        for (const TText* source : sources)
            rows.push_back({QString::number(++n) + QLatin1Char('.'), PageOf(*source),
                            source->DisplayText});
        FillRows(SG_LinkFrom, rows);
        SG_LinkFrom->show();
    }

    // For several texts the buttons show the union of what applies to any of them. For example,
    // with one released and one unreleased text both publish buttons are visible.
    void FillSeveral() {
        for (QWidget* w : std::initializer_list<QWidget*>{P_LinkZielTitel, SG_LinkZiel,
                                                          P_LinkFromTitel, SG_LinkFrom})
            w->hide();
        bool anyTarget = false, anyPublished = false, allPublished = true;
        for (const TText* t : shown_) {
            anyTarget = anyTarget || !t->LinkTargetId.isNull();
            anyPublished = anyPublished || t->LinkTargetReleased;
            allPublished = allPublished && t->LinkTargetReleased;
        }
        B_SelectLinkZiel->show();
        // The select button always gets the same text as for a single text without a target.
        B_SelectLinkZiel->setText(GetText(8825));
        B_DeleteLinkZiel->setVisible(anyTarget);
        B_AlsZielFreigeben->setVisible(!allPublished);
        B_NichtAlsZielFreigeben->setVisible(anyPublished);
    }

    std::vector<const TText*> shown_;
    QLabel* P_LinkZielTitel;
    QTableWidget* SG_LinkZiel;
    QPushButton* B_SelectLinkZiel;
    QPushButton* B_DeleteLinkZiel;
    QPushButton* B_AlsZielFreigeben;
    QPushButton* B_NichtAlsZielFreigeben;
    QLabel* P_LinkFromTitel;
    QTableWidget* SG_LinkFrom;
    QLineEdit* E_LinkExtern;
    QPushButton* B_LinkExtern;
    QCheckBox* CB_TextRichtungUmkehren;
};

} // namespace

TPropertyCategory* MakeTextLinkCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TTextLinkCategory(fields, parent);
}

} // namespace velto
