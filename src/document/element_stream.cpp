#include "document/element_stream.h"

#include "document/load_hooks.h"

#include <string>

namespace velto {
namespace {

// Restores the recorded components and texts if a read fails, so that no pointer to an element
// that was freed with its half-read list survives.
class TLoadedRollback {
public:
    explicit TLoadedRollback(TLoadedElements* loaded)
        : loaded_(loaded), components_(loaded ? loaded->Components.size() : 0),
          texts_(loaded ? loaded->Texts.size() : 0) {}
    ~TLoadedRollback() {
        if (!committed_) Rollback();
    }
    void Rollback() const {
        if (!loaded_) return;
        loaded_->Components.resize(components_);
        loaded_->Texts.resize(texts_);
    }
    void Commit() { committed_ = true; }

private:
    TLoadedElements* loaded_;
    size_t components_;
    size_t texts_;
    bool committed_ = false;
};

void record(TLoadedElements* loaded, TElement* element) {
    if (!loaded) return;
    if (element->Kind == kindBauteil) loaded->Components.push_back(element);
    if (element->Kind == kindText) loaded->Texts.push_back(element);
}

// One element: kind byte, record, post-processing. Null when the element is dropped.
TElementPtr readElement(TByteReader& in, TReadContext& ctx) {
    const int kind = in.ReadByte();
    TElementPtr element = CreateElement(kind);
    if (!element) throw TFileFormatError("unknown element kind " + std::to_string(kind));
    // Recorded before its members (which record themselves while it loads); taken out again
    // with them when the element fails or is dropped.
    TLoadedRollback rollback(ctx.Loaded);
    record(ctx.Loaded, element.get());
    element->Load(in, ctx);
    element = ReplaceLegacyElement(std::move(element));
    if (!element || IsDegenerateAfterLoad(*element)) return nullptr;
    rollback.Commit();
    return element;
}

} // namespace

void WriteElementStream(TByteWriter& out, const TElementList& elements, const TWriteContext& ctx) {
    out.WriteInt32(static_cast<int32_t>(elements.size()) - 1);
    for (const auto& element : elements) {
        out.WriteByte(element->Kind);
        element->Store(out, ctx);
    }
}

void WriteElementStream(TByteWriter& out, const std::vector<const TElement*>& elements,
                        const TWriteContext& ctx) {
    out.WriteInt32(static_cast<int32_t>(elements.size()) - 1);
    for (const TElement* element : elements) {
        out.WriteByte(element->Kind);
        element->Store(out, ctx);
    }
}

void ReadElementStream(TByteReader& in, TReadContext& ctx, TElementList& list) {
    // Every element takes at least its kind byte, so a count beyond the remaining bytes is a lie.
    const int64_t count = int64_t(in.ReadCount(-1, INT32_MAX - 1)) + 1;
    if (count > in.Remaining()) throw TFileFormatError("element count beyond the data");
    TLoadedRollback rollback(ctx.Loaded);
    TElementList read;
    for (int64_t i = 0; i < count; ++i)
        if (TElementPtr element = readElement(in, ctx)) read.push_back(std::move(element));
    rollback.Commit();
    for (auto& element : read)
        list.push_back(std::move(element));
}

void WriteMagnetLines(TByteWriter& out, const std::vector<float>& positions) {
    out.WriteInt32(static_cast<int32_t>(positions.size()) - 1);
    for (float position : positions)
        out.WriteFloat(position);
}

void ReadMagnetLines(TByteReader& in, std::vector<float>& positions) {
    const int64_t count = int64_t(in.ReadCount(-1, INT32_MAX - 1)) + 1;
    if (count > in.Remaining() / 4) throw TFileFormatError("magnet line count beyond the data");
    std::vector<float> read;
    read.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        read.push_back(in.ReadFloat());
    positions.insert(positions.end(), read.begin(), read.end());
}

} // namespace velto
