// The main window's pages: one page editor and one sheet tab per page of the document, the page
// shown, and the drawing read from a file.
#include "app/main_window.h"

#include "app/message_box.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "document/drawing_file.h"
#include "editor/editor.h"
#include "editor/ruler.h"
#include "editor/scroll_box.h"
#include "render/stored_text_variables.h"

#include <QApplication>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTabBar>
#include <cmath>

namespace velto {
namespace {

// The file name without folder, in double quotes, as messages name files.
QString QuotedName(const QString& fileName) {
    return QLatin1Char('"') + QFileInfo(fileName).fileName() + QLatin1Char('"');
}

QString LoadErrorText(const QString& fileName) {
    return QStringLiteral("*** LOAD ERROR ***\n\nThe file \"") + fileName +
           QStringLiteral("\" is corrupt.");
}

} // namespace

TEditor* TForm1::Editor(int index) const {
    return index >= 0 && index < PageCount() ? editors_[size_t(index)] : nullptr;
}

TEditor* TForm1::CurrentEditor() const {
    return PageCount() == 0 ? nullptr : Editor(document_->CurrentPageIndex());
}

TEditor* TForm1::CreateEditor(TPage& page) {
    auto* editor =
        new TEditor(page, *ScrollBox_Editor, surface_, overlay_, ScrollBox_Editor->viewport());
    editor->hide();
    // Until text variables are expanded by the window, texts show their stored expansion.
    editor->ResolveTextVariables = StoredTextVariables();
    connect(editor, &TEditor::StatusChanged, this, &TForm1::EditorStatus);
    connect(editor, &TEditor::Scrolled, this, &TForm1::EditorScrolled);
    ConnectEditorEvents(editor);
    return editor;
}

void TForm1::TDocumentDeleter::operator()(TDocument* document) const {
    delete document;
}

void TForm1::CreateDocument() {
    document_.reset(new TDocument(GetText(5077)));
}

void TForm1::ApplyNewPagePresets(TPage& page) const {
    const TNewPagePresets presets = NewPagePresets();
    page.PageWidth = presets.Width;
    page.PageHeight = presets.Height;
    page.GridStep = presets.GridStep;
}

void TForm1::AddPage() {
    // The document is never without a page: before the first page editor exists, its first
    // page waits for one.
    TPage& page = PageCount() == 0 ? document_->Page(0) : document_->AddPage();
    ApplyNewPagePresets(page);
    editors_.push_back(CreateEditor(page));
    {
        const QSignalBlocker block(Blatt_Tabs);
        Blatt_Tabs->addTab(QString());
    }
    RefreshTabCaptions();
    ShowPage(PageCount() - 1);
    CurrentEditor()->ZoomPage();
}

void TForm1::ShowPage(int index) {
    if (index < 0 || index >= PageCount()) return;
    if (TEditor* leaving = CurrentEditor(); leaving && ScrollBox_Editor->Content() == leaving) {
        leaving->EndOverlay();
        const QPoint scroll = ScrollBox_Editor->ScrollPosition();
        leaving->Page().ScrollX = scroll.x();
        leaving->Page().ScrollY = scroll.y();
    }
    document_->SetCurrentPageIndex(index);
    TEditor* editor = editors_[size_t(index)];
    ScrollBox_Editor->SetContent(editor);
    ScrollBox_Editor->SetScrollPosition({editor->Page().ScrollX, editor->Page().ScrollY});
    {
        const QSignalBlocker block(Blatt_Tabs);
        Blatt_Tabs->setCurrentIndex(index);
    }
    PB_Horz->SetEditor(editor);
    PB_Vert->SetEditor(editor);
    UpdateStatusTexts();
    editor->setFocus();
}

void TForm1::Blatt_TabsChange(int index) {
    ShowPage(index);
}

QString TForm1::TabCaption(int index) const {
    const TPage& page = document_->Page(index);
    QString name = page.PageName;
    if (document_->PageNumbersOnTabs)
        name = QString::number(index + 1) + QStringLiteral(": ") + name;
    if (page.Reserve) name = QStringLiteral("(") + QString::number(index + 1) + QStringLiteral(")");
    return QStringLiteral("  ") + name + QStringLiteral("  ");
}

void TForm1::RefreshTabCaptions() {
    for (int i = 0; i < PageCount() && i < Blatt_Tabs->count(); ++i)
        Blatt_Tabs->setTabText(i, TabCaption(i).trimmed());
}

// Puts the pages of document in place of the open ones: old editors and tabs go, each new page
// gets its editor and tab, and the document's current page is shown.
void TForm1::ReplaceDocument(std::unique_ptr<TDocument> document) {
    ScrollBox_Editor->SetContent(nullptr);
    PB_Horz->SetEditor(nullptr);
    PB_Vert->SetEditor(nullptr);
    for (TEditor* editor : editors_)
        delete editor;
    editors_.clear();
    {
        const QSignalBlocker block(Blatt_Tabs);
        while (Blatt_Tabs->count() > 0)
            Blatt_Tabs->removeTab(0);
    }
    document_.reset(document.release());
    const int current = document_->CurrentPageIndex();
    for (int i = 0; i < document_->PageCount(); ++i) {
        editors_.push_back(CreateEditor(document_->Page(i)));
        const QSignalBlocker block(Blatt_Tabs);
        Blatt_Tabs->addTab(QString());
    }
    RefreshTabCaptions();
    // SetCurrentPageIndex inside ShowPage keeps the stored page current.
    ShowPage(current);
}

bool TForm1::LoadDocument(const QString& fileName) {
    // A new document that keeps the current document-wide switches where an older file has none.
    auto loaded = std::make_unique<TDocument>(GetText(5077));
    loaded->ComponentPageNumbers = document_->ComponentPageNumbers;
    loaded->ComponentPageNumberPrefix = document_->ComponentPageNumberPrefix;
    loaded->PageNumbersOnTabs = document_->PageNumbersOnTabs;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<QByteArray> bytes = ReadFileBytes(fileName);
    TLoadResult result;
    if (bytes) result = ReadDrawing(*bytes, *loaded);
    QApplication::restoreOverrideCursor();

    if (bytes && result.Succeeded()) {
        loaded->FileName = fileName;
        loaded->Modified = false;
        ReplaceDocument(std::move(loaded));
        return true;
    }
    QString message;
    if (!bytes)
        message = LoadErrorText(fileName);
    else if (result.Status == TLoadStatus::Foreign)
        message = QuotedName(fileName) + QLatin1Char(' ') + GetText(5005);
    else if (result.Status == TLoadStatus::Newer)
        message = JoinMessage(JoinMessage(QuotedName(fileName),
                                          GetText(5006) + QStringLiteral(" (") +
                                              QString::number(std::lround(result.Version / 10.0)) +
                                              QStringLiteral(".0)")),
                              GetText(5007));
    else
        message = LoadErrorText(fileName);
    // The window never stays without a page: one empty page in place of the drawing.
    auto empty = std::make_unique<TDocument>(GetText(5077));
    ApplyNewPagePresets(empty->Page(0));
    ReplaceDocument(std::move(empty));
    CurrentEditor()->ZoomPage();
    ShowError(this, message);
    return false;
}

} // namespace velto
