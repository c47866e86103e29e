// Picture (CP_Bitmap): what a picture is (size in pixels, colour depth, memory, resolution,
// printed size) and the picture operations: reduce the resolution, normalise, turn by 90
// degrees, brighten, and the picture explorer.
#include "properties/category.h"
#include "properties/category_registry.h"
#include "properties/category_support.h"

#include "model/pixel_bitmap.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <cmath>

namespace velto {
namespace {

constexpr double kResampleFactor = 1.414;
constexpr int kBrightenStep = 5;
constexpr double kInchPerMetre = 0.0254;
const QString kMissing = QStringLiteral("---");

// Picks the largest unit that keeps the number at or above 1, with one decimal in the locale's
// format: 1023 gives "1023 Byte", 1536 gives "1.5 kB" and 3145728 gives "3.0 MB".
QString MemoryText(qint64 bytes) {
    if (bytes < 1024) return QString::number(bytes) + QStringLiteral(" Byte");
    if (bytes < 1024 * 1024)
        return QLocale().toString(bytes / 1024.0, 'f', 1) + QStringLiteral(" kB");
    return QLocale().toString(bytes / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

// QImage keeps resolution as dots per metre, so multiplying by 0.0254 gives dots per inch,
// rounded: 3780 dots per metre gives 96.012, shown as "96 dpi". A missing resolution (0) shows
// "---", and unequal axes show both values.
QString ResolutionText(const QImage& image) {
    const int x = int(std::lround(image.dotsPerMeterX() * kInchPerMetre));
    const int y = int(std::lround(image.dotsPerMeterY() * kInchPerMetre));
    if (x <= 0 || y <= 0) return kMissing;
    if (x == y) return QString::number(x) + QStringLiteral(" dpi");
    return QString::number(x) + QStringLiteral(" dpi    y=") + QString::number(y) +
           QStringLiteral(" dpi");
}

class TPictureCategory : public TPropertyCategory {
public:
    TPictureCategory(TFieldRegistry& fields, QWidget* parent)
        : TPropertyCategory(TCategoryId::Bitmap, "CP_Bitmap", 8850, KindBit(kindPixelBitmap),
                            fields, parent) {
        // Builds the five information rows through pointers to the label members, so each member
        // is assigned the label it names.
        for (auto [label, name, message] :
             {std::tuple{&L_BitmapSize, "L_BitmapSize", 8851},
              {&L_BitmapDepth, "L_BitmapDepth", 8852}, {&L_BitmapMemory, "L_BitmapMemory", 8853},
              {&L_BitmapDpi, "L_BitmapDpi", 8854}, {&L_BitmapPrint, "L_BitmapPrint", 8855}}) {
            *label = new QLabel(Body());
            (*label)->setObjectName(QString::fromLatin1(name));
            AddRow(Label(message), *label);
        }
        B_Resample = AddButton("B_Resample", 8856);
        B_NormalizeBitmap = AddButton("B_NormalizeBitmap", 8857);
        B_RotateBitmap = AddButton("B_RotateBitmap", 8858);
        B_Aufhellen = AddButton("B_Aufhellen", 8859);
        // The explorer is a window of the main window: no element changes here.
        B_BitmapExplorer = new QPushButton(Body());
        B_BitmapExplorer->setObjectName(QStringLiteral("B_BitmapExplorer"));
        Translate(B_BitmapExplorer, 8860);
        AddRow(nullptr, B_BitmapExplorer);
        connect(B_BitmapExplorer, &QPushButton::clicked, this, [this] {
            emit CommandRequested(QStringLiteral("BitmapExplorer"), B_BitmapExplorer);
        });
    }

    // Resets first_, so the first element of each fill sets the texts and later ones only compare
    // against them.
    void BeginFill(const TCategoryContext&) override { first_ = true; }

    void FillElement(TFieldFiller&, const TElement& e, const TCategoryContext& ctx) override {
        // The cast relies on the panel passing only elements this category covers, and its kind
        // mask is limited to kindPixelBitmap.
        const auto& p = static_cast<const TPixelBitmap&>(e);
        const QImage& image = p.Bitmap;
        // The five texts in the order of labels below; a null image gives "---" for everything but
        // the printed size, which comes from the frame divided by 10 (1234 gives 123.4 mm).
        const QString texts[] = {
            image.isNull() ? kMissing
                           : QString::number(image.width()) + QStringLiteral(" x ") +
                                 QString::number(image.height()) + QStringLiteral(" pixel"),
            image.isNull() ? kMissing : QString::number(image.depth()) + QStringLiteral(" bits / pixel"),
            image.isNull() ? kMissing : MemoryText(image.sizeInBytes()),
            image.isNull() ? kMissing : ResolutionText(image),
            FormatLength(p.FrameWidth() / 10.0) + QStringLiteral(" x ") +
                FormatLength(p.FrameHeight() / 10.0) + QStringLiteral(" mm")};
        QLabel* labels[] = {L_BitmapSize, L_BitmapDepth, L_BitmapMemory, L_BitmapDpi,
                            L_BitmapPrint};
        // Once a label shows "---" it stays so for the rest of the fill, because no later text
        // differs from it less.
        for (int i = 0; i < 5; ++i) {
            // Several pictures that differ show "---".
            if (first_)
                labels[i]->setText(texts[i]);
            else if (labels[i]->text() != texts[i])
                labels[i]->setText(kMissing);
        }
        // Cleared only after all five labels are handled, so the first element writes every row.
        first_ = false;
    }

    TWriteResult Write(QObject* sender, TElement& e, const TCategoryContext& ctx) override {
        auto& p = static_cast<TPixelBitmap&>(e);
        // Resample and brighten return false as the second member, while normalise and rotate
        // return true; resampling reports whatever ReduceResolution returns as the first member.
        if (sender == B_Resample) return {p.ReduceResolution(true, kResampleFactor), false};
        if (sender == B_NormalizeBitmap) {
            // Normalising counts as a change only if the picture corners moved, so a copy is taken
            // before the call and compared after.
            const auto before = p.PictureCorners;
            p.NormalizePicture(ctx.PageArea);
            return {p.PictureCorners != before, true};
        }
        if (sender == B_RotateBitmap) {
            p.RotatePicture90();
            return {true, true};
        }
        if (sender == B_Aufhellen) {
            p.BrightenPicture(kBrightenStep);
            return {true, false};
        }
        // Any other sender changes nothing and gets the default result.
        return {};
    }

private:
    QLabel* L_BitmapSize = nullptr;
    QLabel* L_BitmapDepth = nullptr;
    QLabel* L_BitmapMemory = nullptr;
    QLabel* L_BitmapDpi = nullptr;
    QLabel* L_BitmapPrint = nullptr;
    QPushButton* B_Resample;
    QPushButton* B_NormalizeBitmap;
    QPushButton* B_RotateBitmap;
    QPushButton* B_Aufhellen;
    QPushButton* B_BitmapExplorer;
    bool first_ = true;
};

} // namespace

TPropertyCategory* MakePictureCategory(TFieldRegistry& fields, QWidget* parent) {
    return new TPictureCategory(fields, parent);
}

} // namespace velto
