// The main window's pages: one page editor and one sheet tab per page of the document, the page
// shown, and the drawing read from a file.
#include "app/main_window.h"

#include "ui/message_box.h"
#include "app/sheet_tabs.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "document/drawing_file.h"
#include "document/formsheet_file.h"
#include "document/page_file.h"
#include "document/page_order.h"
#include "editor/editor.h"
#include "editor/ruler.h"
#include "editor/scroll_box.h"
#include "render/stored_text_variables.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTabBar>
#include <algorithm>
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

// Why a drawing or page file could not be read.
QString LoadFailureText(const QString& fileName, bool readable, const TLoadResult& result) {
    if (!readable) return LoadErrorText(fileName);
    if (result.Status == TLoadStatus::Foreign)
        return QuotedName(fileName) + QLatin1Char(' ') + GetText(5005);
    if (result.Status == TLoadStatus::Newer)
        return JoinMessage(JoinMessage(QuotedName(fileName),
                                       GetText(5006) + QStringLiteral(" (") +
                                           QString::number(std::lround(result.Version / 10.0)) +
                                           QStringLiteral(".0)")),
                           GetText(5007));
    return LoadErrorText(fileName);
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

void TForm1::AddPage(bool loadFormSheet, bool componentEditorPage, bool refreshCaptions) {
    const TToolMode mode = CurrentEditor() ? CurrentEditor()->Mode() : TToolMode::Select;
    // The document is never without a page: before the first page editor exists, its first
    // page waits for one.
    TPage& page = PageCount() == 0 ? document_->Page(0) : document_->AddPage();
    ApplyNewPagePresets(page);
    if (componentEditorPage) page.PageName = kComponentEditorPageName;
    TEditor* editor = CreateEditor(page);
    editors_.push_back(editor);
    // The new page works with the tool the current page had (placing needs content of its own).
    if (mode != TToolMode::Placing && mode != TToolMode::Select) editor->SetMode(mode);
    if (loadFormSheet) LoadDefaultFormSheet(page);
    {
        const QSignalBlocker block(Blatt_Tabs);
        Blatt_Tabs->addTab(QString());
    }
    if (refreshCaptions)
        RefreshTabCaptions();
    else
        Blatt_Tabs->setTabText(PageCount() - 1, TabCaption(PageCount() - 1).trimmed());
    ShowPage(PageCount() - 1); // refreshes the page list
    ScrollBox_Editor->SetScrollPosition({0, 0});
    CurrentEditor()->ZoomPage();
}

void TForm1::LoadDefaultFormSheet(TPage& page) {
    const QString fileName = DefaultFormSheetFile();
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return;
    const std::optional<QByteArray> bytes = ReadFileBytes(fileName);
    // Loading the default form sheet does not count as a change of the drawing; a file that
    // cannot be read leaves the page empty.
    if (bytes) ReadFormSheetFile(*bytes, *document_, page);
}

void TForm1::ClosePage(int index, bool quiet) {
    if (index < 0 || index >= PageCount()) return;
    TEditor* editor = editors_[size_t(index)];
    if (auto* shown = qobject_cast<TEditor*>(ScrollBox_Editor->Content());
        shown && shown != editor) {
        // The page shown keeps its view for when it is shown again.
        shown->Page().ScrollX = ScrollBox_Editor->ScrollPosition().x();
        shown->Page().ScrollY = ScrollBox_Editor->ScrollPosition().y();
    }
    if (ScrollBox_Editor->Content() == editor) {
        editor->EndOverlay();
        ScrollBox_Editor->SetContent(nullptr);
        PB_Horz->SetEditor(nullptr);
        PB_Vert->SetEditor(nullptr);
    }
    editors_.erase(editors_.begin() + index);
    delete editor;
    {
        const QSignalBlocker block(Blatt_Tabs);
        Blatt_Tabs->removeTab(index);
    }
    // Without editors the document keeps one fresh page for the next AddPage.
    document_->RemovePage(index);
    if (PageCount() == 0) {
        RefreshPageList();
        return;
    }
    const int next = std::min(index, PageCount() - 1);
    document_->SetCurrentPageIndex(next);
    {
        const QSignalBlocker block(Blatt_Tabs);
        Blatt_Tabs->setCurrentIndex(next);
    }
    RefreshTabCaptions();
    if (quiet)
        RefreshPageList();
    else
        ShowPage(next);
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
    // Each page keeps its own form-layer editing; the black bar shows the shown page's.
    ShowFormSheetBar(editor->FormSheetEditing());
    UpdateStatusTexts();
    RefreshPageList();
    // The properties panel shows the page now shown.
    PropertiesElementsReplaced();
    RefreshPropertiesPanel();
    editor->setFocus();
}

void TForm1::Blatt_TabsChange(int index) {
    if (index < 0 || index >= PageCount()) return;
    ShowPage(index); // refreshes the page list
}

void TForm1::StepPage(bool backwards) {
    const TEditor* editor = CurrentEditor();
    if (!editor || editor->ComponentEditing() || PageCount() < 2) return;
    const int count = PageCount();
    const int next = (document_->CurrentPageIndex() + (backwards ? count - 1 : 1)) % count;
    Blatt_Tabs->setCurrentIndex(next);
}

void TForm1::GoToPage(int index) {
    if (index < 0 || index >= PageCount()) return;
    EndEditInProgress();
    if (Blatt_Tabs->currentIndex() != index)
        Blatt_Tabs->setCurrentIndex(index); // shows the page and refreshes the page list
    else
        Blatt_TabsChange(index);
}

// A click elsewhere ends an element under construction on the current page.
void TForm1::EndEditInProgress() {
    TEditor* editor = CurrentEditor();
    if (editor && editor->Creating) editor->FinishCreation();
}

QString TForm1::PageDisplayName(int index) const {
    if (index < 0 || index >= document_->PageCount()) return {};
    return velto::PageDisplayName(document_->Page(index), index, document_->PageNumbersOnTabs,
                                  ResolveVariablesHook);
}

QString TForm1::TabCaption(int index) const {
    return PageTabCaption(document_->Page(index), index, document_->PageNumbersOnTabs,
                          ResolveVariablesHook);
}

TSheetTabs* TForm1::SheetTabs() const {
    return qobject_cast<TSheetTabs*>(Blatt_Tabs);
}

void TForm1::RefreshTabCaptions() {
    TSheetTabs* tabs = SheetTabs();
    for (int i = 0; i < PageCount() && i < Blatt_Tabs->count(); ++i) {
        Blatt_Tabs->setTabText(i, TabCaption(i).trimmed());
        if (!tabs) continue;
        const TPage& page = document_->Page(i);
        tabs->SetTabReserve(i, page.Reserve);
        tabs->SetTabHint(i, ResolveVariablesHook ? ResolveVariablesHook(page.Memo) : page.Memo);
    }
}

// ---- moving, adding, copying ------------------------------------------------------------------

void TForm1::MovePage(int from, int to) {
    const int count = PageCount();
    if (from < 0 || from >= count) return;
    to = std::clamp(to, 0, count - 1);
    if (from == to) return;
    TEditor* moved = editors_[size_t(from)];
    editors_.erase(editors_.begin() + from);
    editors_.insert(editors_.begin() + to, moved);
    document_->MovePage(from, to);
    const QSignalBlocker block(Blatt_Tabs);
    Blatt_Tabs->moveTab(from, to);
    Blatt_Tabs->setCurrentIndex(document_->CurrentPageIndex());
}

// Page lists changed order: captions, cross references, the changed flag and the page list.
void TForm1::AfterPagesReordered() {
    RefreshTabCaptions();
    if (RecomputeCrossReferencesHook) RecomputeCrossReferencesHook();
    document_->Modified = true;
    RefreshPageList();
}

// Pages appended to the document from firstNew on get their editors and tabs.
void TForm1::AppendEditorsForNewPages(int firstNew) {
    for (int i = firstNew; i < document_->PageCount(); ++i) {
        editors_.push_back(CreateEditor(document_->Page(i)));
        const QSignalBlocker block(Blatt_Tabs);
        Blatt_Tabs->addTab(QString());
    }
}

void TForm1::InsertNewPage(int target) {
    AddPage(true, false, false);
    MovePage(PageCount() - 1, target);
    ShowPage(std::clamp(target, 0, PageCount() - 1));
    RefreshTabCaptions();
    if (RecomputeCrossReferencesHook) RecomputeCrossReferencesHook();
    document_->Modified = true;
    if (ShowPagePropertiesHook) ShowPagePropertiesHook();
    RefreshPageList();
}

void TForm1::CopyPage(int source, int target, int copies) {
    if (source < 0 || source >= PageCount() || copies < 1) return;
    const QByteArray bytes = WritePageFile(*document_, source);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ScrollBox_Editor->setUpdatesEnabled(false);
    for (int copy = 0; copy < copies; ++copy) {
        TPage* current = &document_->CurrentPage();
        const int before = document_->PageCount();
        const TLoadResult result = ReadPageFile(bytes, *document_);
        // Reading makes the new page current: the page shown stays current.
        document_->SetCurrentPageIndex(document_->IndexOfPage(current));
        AppendEditorsForNewPages(before);
        if (!result.Succeeded() || document_->PageCount() == before) break;
        TPage& page = document_->Page(before);
        page.PageName = CopyPageName(GetText(5078), page.PageName);
        if (before != target) MovePage(before, target);
    }
    ScrollBox_Editor->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
    RefreshTabCaptions();
    if (RecomputeCrossReferencesHook) RecomputeCrossReferencesHook();
    document_->Modified = true;
    ShowPage(Blatt_Tabs->currentIndex());
    RefreshPageList();
}

void TForm1::ArrangePages(const std::vector<int>& order) {
    if (int(order.size()) != PageCount()) return;
    const auto moves = MovesForOrder(order);
    if (moves.empty()) return;
    for (const auto& [from, to] : moves)
        MovePage(from, to);
    ShowPage(document_->CurrentPageIndex());
    AfterPagesReordered();
}

// ---- page files -----------------------------------------------------------------------------

bool TForm1::LoadPageFile(const QString& fileName, int target) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<QByteArray> bytes = ReadFileBytes(fileName);
    TLoadResult result;
    const int before = document_->PageCount();
    TPage* current = PageCount() > 0 ? &document_->CurrentPage() : nullptr;
    if (bytes) result = ReadPageFile(*bytes, *document_);
    if (current) document_->SetCurrentPageIndex(document_->IndexOfPage(current));
    // Pages read completely get their editors even when a later part was damaged.
    AppendEditorsForNewPages(before);
    QApplication::restoreOverrideCursor();
    if (!bytes || !result.Succeeded() || document_->PageCount() == before) {
        RefreshTabCaptions();
        RefreshPageList();
        ShowError(this, LoadFailureText(fileName, bytes.has_value(), result));
        return false;
    }
    const int loaded = PageCount() - 1;
    MovePage(loaded, target);
    ShowPage(std::clamp(target, 0, PageCount() - 1));
    AfterPagesReordered();
    return true;
}

bool TForm1::SavePageFile(const QString& fileName, int index) {
    if (index < 0 || index >= PageCount()) return false;
    const QByteArray bytes = WritePageFile(*document_, index);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = WriteFileBytes(fileName, bytes);
    QApplication::restoreOverrideCursor();
    if (!written)
        ShowInformation(this, JoinMessage(GetText(5004), QLatin1Char('"') +
                                                             QDir::toNativeSeparators(fileName) +
                                                             QLatin1Char('"')));
    return written;
}

// ---- page properties ------------------------------------------------------------------------

TPageProperties TForm1::CurrentPageProperties() const {
    return PagePropertiesOf(document_->CurrentPage());
}

TPagePropertyChanges TForm1::ApplyPageProperties(const TPageProperties& values,
                                                 bool crossReferencesChanged) {
    TEditor* editor = CurrentEditor();
    if (!editor) return {};
    const TPagePropertyChanges changes = velto::ApplyPageProperties(editor->Page(), values);
    if (changes.Name || changes.Reserve) {
        RefreshTabCaptions();
        RefreshPageList();
    }
    if (crossReferencesChanged && RecomputeCrossReferencesHook) RecomputeCrossReferencesHook();
    if (changes.Size) editor->SetZoom(editor->GetZoom()); // resizes the page editor
    if (changes.Scale) UpdateStatusTexts();
    if (changes.Any() || crossReferencesChanged) editor->FullRepaint();
    // Unreadable scale text stops the application, but what was applied before counts as a change.
    if (changes.ScaleRead || changes.Any()) document_->Modified = true;
    return changes;
}

void TForm1::AutoZoneGridClick() {
    TEditor* editor = CurrentEditor();
    if (!editor) return;
    TPage& page = editor->Page();
    page.ZoneGrid = AutoZoneGrid(page.PageWidth, page.PageHeight);
    editor->FullRepaint();
    document_->Modified = true;
    if (ShowPagePropertiesHook) ShowPagePropertiesHook();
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
    RefreshPageList();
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
    const QString message = LoadFailureText(fileName, bytes.has_value(), result);
    // The window never stays without a page: one empty page in place of the drawing.
    auto empty = std::make_unique<TDocument>(GetText(5077));
    ApplyNewPagePresets(empty->Page(0));
    ReplaceDocument(std::move(empty));
    CurrentEditor()->ZoomPage();
    ShowError(this, message);
    return false;
}

} // namespace velto
