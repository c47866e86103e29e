#include "output/pdf_export.h"

#include "document/document.h"
#include "output/pdf_navigation.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QSaveFile>

namespace velto {

std::vector<QString> DefaultPageTitles(const TDocument& document) {
    std::vector<QString> titles;
    for (int i = 0; i < document.PageCount(); ++i) {
        const QString name = document.Page(i).PageName.trimmed();
        titles.push_back(name.isEmpty() ? QString::number(i + 1) : name);
    }
    return titles;
}

TPrintResult WritePdfFile(TDocument& document, const TPdfRequest& request, const QString& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TPrintResult result;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setCreator(QStringLiteral("Velto"));
        writer.setTitle(request.Title);
        result = PrintPages(writer, document, request.Print);
    }
    if (!result.Ok) return result;

    TPdfNavigation navigation;
    navigation.Sheets = result.Sheets;
    navigation.PageTitles = request.PageTitles;
    navigation.References = CollectCrossReferences(document);
    QString error;
    const std::optional<QByteArray> pdf = AddPdfNavigation(buffer.data(), navigation, &error);
    if (!pdf) {
        result.Ok = false;
        result.Error = error;
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*pdf) != pdf->size() || !file.commit()) {
        result.Ok = false;
        result.Error = file.errorString();
        return result;
    }
    return result;
}

} // namespace velto
