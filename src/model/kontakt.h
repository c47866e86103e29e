#pragma once
// TKontakt (kind 11): a contact text inside a component's symbol. It is a text with the name of
// the contact; while components are edited it shows that name inside a thin frame instead of
// its own text, which it keeps aside meanwhile.
#include "model/text.h"

namespace velto {

class TKontakt : public TText {
public:
    QString ContactName;
    QString SavedText;            // the contact's own text while its name is shown
    bool ShowContactName = false; // set while components are edited

    // A new contact with the contact-text presets (font height 18 unless changed).
    explicit TKontakt(int language = 0);
    // An empty contact with the contact-text presets, laid out when first needed.
    explicit TKontakt(TForReading);

    // Shows ContactName (keeping the own text in SavedText) or the own text again.
    void SetShowContactName(bool on, const TTextVariableResolver& resolve = {});

    void Draw(TDrawContext& ctx) const override;
    void Store(TByteWriter& out, const TWriteContext& ctx) const override;
    void Load(TByteReader& in, TReadContext& ctx) override;
    std::unique_ptr<TElement> Clone() const override;

protected:
    const TTextPreset& Preset() const override;
    const TTextPreset& BuiltInPreset() const override;
    bool ShowsEmptyOutline() const override { return false; }
};

} // namespace velto
