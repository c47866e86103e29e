// Records of the text (kind 3) and the contact (kind 11, a text record followed by the contact
// name). Texts of files before version 60 keep a point and a quarter-turn direction instead of
// their four corners; the alignment, the links and the fill came in later versions.
#include "document/record_fields.h"
#include "model/kontakt.h"

#include <algorithm>

namespace velto {
namespace {

// Axis-parallel corners of the laid-out text with C0 at the position, turned by the quarter
// turns (0..3) clockwise on the screen about C0. Quarter turns are exact: (dx, dy) becomes
// (-dy, dx) per turn.
TTextCorners PlacedCorners(TRPoint position, double width, double height, int32_t turns) {
    const float w = float(width), h = float(height);
    TTextCorners corners = {TRPoint{0, 0}, TRPoint{w, 0}, TRPoint{w, h}, TRPoint{0, h}};
    for (int j = 1; j <= 3; ++j)
        if (turns >= j)
            for (TRPoint& c : corners)
                c = {-c.Y, c.X};
    for (TRPoint& c : corners)
        c = {position.X + c.X, position.Y + c.Y};
    return corners;
}

} // namespace

void TText::Store(TByteWriter& out, const TWriteContext& ctx) const {
    // The stored corners must belong to the stored display text: a text changed since it was
    // last drawn is laid out first. Without a resolver, texts with variables and identifier
    // labels keep the text they show now.
    if (ctx.Fingerprint && StoresDisplayText()) {
        StoreFingerprint(out, ctx);
        return;
    }
    if (LayoutDirty || GeometryDirty || StoresDisplayText()) {
        static const TTextVariableResolver keepShown = [](const TText& text,
                                                          const QString& source) {
            return text.StoresDisplayText() ? text.DisplayText : source;
        };
        const_cast<TText*>(this)->Refit(ctx.ResolveTextVariables ? ctx.ResolveTextVariables
                                                                 : keepShown);
    }
    StoreCommon(out, ctx);
    for (const TRPoint& corner : TextCorners)
        out.WritePoint(corner);
    out.WriteWideString(SourceText);
    out.WriteCountedShortString(Font.Name);
    out.WriteByte(Font.StyleBits());
    out.WriteInt32(Font.Color);
    out.WriteInt32(TextHeight);
    out.WriteInt32(Alignment);
    out.WriteBool(LinkTargetReleased);
    out.WriteWideString(ExternalLink);
    out.WriteGuid(LinkId);
    out.WriteGuid(LinkTargetId);
    out.WriteBool(TextFill);
    out.WriteInt32(TextFillColor);
    out.WriteBool(ReverseDirection);
    // The identifier flag is set by the owning component before reading, so the reader takes
    // the same decision.
    if (StoresDisplayText()) out.WriteWideString(DisplayText);
}

void TText::StoreFingerprint(TByteWriter& out, const TWriteContext& ctx) const {
    StoreCommon(out, ctx);
    const TFrameAxes axes = TFrameAxes::Of(TextCorners);
    out.WritePoint(Anchor());
    out.WriteDouble(axes.Along.x());
    out.WriteDouble(axes.Along.y());
    out.WriteDouble(GeometricHeight());
    out.WriteWideString(SourceText);
    out.WriteCountedShortString(Font.Name);
    out.WriteByte(Font.StyleBits());
    out.WriteInt32(Font.Color);
    out.WriteInt32(Alignment);
    out.WriteBool(LinkTargetReleased);
    out.WriteWideString(ExternalLink);
    out.WriteGuid(LinkId);
    out.WriteGuid(LinkTargetId);
    out.WriteBool(TextFill);
    out.WriteInt32(TextFillColor);
    out.WriteBool(ReverseDirection);
}

void TText::Load(TByteReader& in, TReadContext& ctx) {
    const int v = ctx.Version;
    LoadCommon(in, ctx);
    TRPoint oldPosition;
    if (v >= kVersion60) {
        for (TRPoint& corner : TextCorners)
            corner = in.ReadPoint();
    } else {
        oldPosition = RoundToUnit(in.ReadPoint());
    }
    SourceText = SharedText(in.ReadString(v), ctx);
    const int32_t oldTurns = v < kVersion60 ? in.ReadInt32() : 0;

    TTextFont font = Font;
    font.Name = ReadFontName(in, v);
    font.SetStyleBits(in.ReadByte());
    font.Color = in.ReadInt32();
    SetFont(font);
    TextHeight = std::max(1, in.ReadInt32()); // 0 (or a damaged negative height) becomes 1

    if (v >= kVersion70) {
        Alignment = in.ReadInt32();
    } else if (v >= kVersion50) {
        Alignment = in.ReadBool() ? alignRight : alignLeft;
    } else {
        Alignment = alignLeft; // not the presets: an old file looks the same everywhere
    }
    LinkTargetReleased = v >= kVersion60 && in.ReadBool();
    OldLinkName = v >= kVersion60 && v < kVersion80 ? in.ReadCountedShortString() : QString();
    ExternalLink = v >= kVersion70 ? in.ReadString(v) : QString();
    if (v >= kVersion80) {
        LinkId = in.ReadGuid();
        LinkTargetId = in.ReadGuid();
        TextFill = in.ReadBool();
        TextFillColor = in.ReadInt32();
        ReverseDirection = in.ReadBool();
    } else {
        LinkTargetId = QUuid(); // the link upgrade may set it from the old link name
        ReverseDirection = false;
    }
    if (v >= kVersion62 && StoresDisplayText()) {
        DisplayText = in.ReadString(v);
        // Mostly the same text: then it shares the characters of SourceText.
        DisplayText = DisplayText == SourceText ? SourceText : SharedText(DisplayText, ctx);
        LayoutDirty = true;
    } else {
        DisplayText.clear();
        ResolveDisplayText(ctx.ResolveTextVariables);
    }
    // The stored frame is kept: the text is measured when that is first needed (drawing,
    // fitting). Reading alone leaves no refit pending.
    LayoutDirty = false;
    DeferLayout();
    if (v < kVersion60)
        TextCorners = PlacedCorners(oldPosition, LayoutWidth(), LayoutHeight(), oldTurns);
    // Older versions measured texts differently: the next refit fits the frame again.
    if (v < kVersion63) LayoutDirty = true;
}

void TKontakt::Store(TByteWriter& out, const TWriteContext& ctx) const {
    if (ShowContactName) {
        // The file keeps the contact's own text, laid out for it; the contact on the page goes
        // on showing its name.
        TKontakt own(*this);
        own.SetShowContactName(false, ctx.ResolveTextVariables);
        own.Refit(ctx.ResolveTextVariables);
        own.TText::Store(out, ctx);
    } else {
        TText::Store(out, ctx);
    }
    out.WriteWideString(ContactName);
}

void TKontakt::Load(TByteReader& in, TReadContext& ctx) {
    TText::Load(in, ctx);
    ContactName = SharedText(in.ReadString(ctx.Version), ctx);
    LayoutDirty = false;
    DeferLayout();
    SavedText = SourceText;
}

} // namespace velto
