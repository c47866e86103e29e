#include "output/pdf_export.h"

#include "document/document.h"
#include "output/pdf_navigation.h"

#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace velto {
namespace {

// A thread gets at least this many pages: fewer are not worth a file of their own.
constexpr int kMinPagesPerThread = 2;
// How often the waiting thread reports the pages done.
constexpr int kProgressIntervalMs = 25;

// One run of neighbouring pages drawn into a file of its own.
struct TChunk {
    TDocument* Document = nullptr;
    TPrintRequest Request;
    QTemporaryFile File;
    TPrintResult Result;
};

void DrawChunk(TChunk& chunk, const QString& title) {
    QPdfWriter writer(&chunk.File);
    writer.setResolution(kPdfResolution);
    writer.setCreator(QStringLiteral("Velto"));
    writer.setTitle(title);
    chunk.Result = PrintPages(writer, *chunk.Document, chunk.Request);
}

int ThreadCount(const TPdfRequest& request) {
    const int pages = int(request.Print.Pages.size());
    const int wanted = request.Threads > 0 ? request.Threads : QThread::idealThreadCount();
    return std::clamp(std::min(wanted, pages / kMinPagesPerThread), 1, std::max(pages, 1));
}

} // namespace

std::vector<QString> DefaultPageTitles(const TDocument& document) {
    std::vector<QString> titles;
    for (int i = 0; i < document.PageCount(); ++i) {
        const QString name = document.Page(i).PageName.trimmed();
        titles.push_back(name.isEmpty() ? QString::number(i + 1) : name);
    }
    return titles;
}

TPrintResult WritePdfFile(TDocument& document, const TPdfRequest& request, const QString& path) {
    TPrintResult result;
    // Runs of neighbouring pages are drawn on several threads at once, each into a temporary
    // file of its own (large drawings never sit in memory as a whole); the files are joined
    // afterwards. Pages of different runs share nothing that drawing changes.
    const std::vector<int>& pages = request.Print.Pages;
    const int count = ThreadCount(request);
    std::vector<std::unique_ptr<TChunk>> chunks;
    std::atomic<int> done = 0;
    std::atomic<bool> cancelled = false;
    for (int i = 0; i < count; ++i) {
        auto chunk = std::make_unique<TChunk>();
        chunk->Request = request.Print;
        chunk->Document = &document;
        const size_t first = pages.size() * size_t(i) / size_t(count);
        const size_t last = pages.size() * size_t(i + 1) / size_t(count);
        chunk->Request.Pages.assign(pages.begin() + qsizetype(first), pages.begin() + qsizetype(last));
        chunk->Request.Progress = [&](int, int) {
            ++done;
            return !cancelled.load();
        };
        if (!chunk->File.open()) {
            result.Error = chunk->File.errorString();
            return result;
        }
        chunks.push_back(std::move(chunk));
    }
    std::vector<std::thread> threads;
    std::atomic<int> running = count;
    for (auto& chunk : chunks)
        threads.emplace_back([&chunk = *chunk, &request, &running] {
            DrawChunk(chunk, request.Title);
            --running;
        });
    // This thread reports the progress meanwhile (and hears of a cancel).
    const int total = int(pages.size());
    while (running.load() > 0) {
        QThread::msleep(kProgressIntervalMs);
        if (request.Print.Progress && !cancelled.load() &&
            !request.Print.Progress(std::min(done.load(), total), total))
            cancelled = true;
    }
    for (std::thread& t : threads)
        t.join();
    // The last word: every page drawn (a cancel even now writes nothing).
    if (request.Print.Progress && !cancelled.load() &&
        !request.Print.Progress(std::min(done.load(), total), total))
        cancelled = true;

    TPdfNavigation navigation;
    QStringList files;
    for (const auto& chunk : chunks) {
        const TPrintResult& part = chunk->Result;
        if (part.Cancelled || cancelled.load()) {
            result.Cancelled = true;
            return result;
        }
        if (!part.Ok) {
            result.RefusedPage = part.RefusedPage;
            result.Error = part.Error;
            return result;
        }
        navigation.Sheets.insert(navigation.Sheets.end(), part.Sheets.begin(), part.Sheets.end());
        chunk->File.close();
        files << chunk->File.fileName();
    }
    navigation.PageTitles = request.PageTitles;
    navigation.References = CollectCrossReferences(document);
    QSaveFile file(path);
    QString error;
    if (!file.open(QIODevice::WriteOnly) || !AddPdfNavigation(files, navigation, file, &error) ||
        !file.commit()) {
        result.Error = error.isEmpty() ? file.errorString() : error;
        return result;
    }
    result.Ok = true;
    result.Sheets = std::move(navigation.Sheets);
    return result;
}

} // namespace velto
