#pragma once
// TLinie (kind 0): the two-point line of old files. It only lives while such a file is read;
// the reader replaces it at once by the polyline ToPolyLine makes.
#include "model/element.h"

namespace velto {

class TPolyLine;

class TLinie : public TElement {
public:
    TRPoint Start;
    TRPoint End;

    TLinie();

    // A legacy line is never shown or edited: it draws nothing and is never hit.
    bool HitPoint(const TViewContext& ctx, QPoint pixel) const override { return false; }
    void Draw(TDrawContext& ctx) const override {}
    void AddOutlinePath(const TViewContext& ctx, QPainterPath& path) const override {}
    bool HitRect(const TViewContext& ctx, QRect pixels, bool enclosedOnly) const override {
        return false;
    }
    void Move(TRPoint offset) override;
    TRRect GetBounds(const TViewContext& ctx) const override;
    void Scale(TRPoint ref, double fx, double fy) override;
    void Shear(TRPoint ref, double sx, double sy) override;
    void Rotate(TRPoint centre, double radians) override;
    void MirrorH(TRPoint axis) override;
    void MirrorV(TRPoint axis) override;
    TRPoint GetOrigin() const override { return Start; }
    void Store(TByteWriter& out, const TWriteContext& ctx) const override;
    void Load(TByteReader& in, TReadContext& ctx) override;
    std::unique_ptr<TElement> Clone() const override;

    // The polyline that replaces this line: the common fields (NoLine, NoFill, line width,
    // colour and style, fill colour and style, FormSheet), the two points as nodes, no line
    // ends and size 2. Everything else takes the built-in defaults, so what an old file shows
    // does not depend on the presets of the machine that opens it.
    std::unique_ptr<TPolyLine> ToPolyLine() const;
};

} // namespace velto
