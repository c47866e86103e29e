/*
 * Supplies a bare element for list tests: every drawing, hit and transform override does nothing,
 * so only kind, form-sheet flag, selection and members affect a test. Giving it the group or
 * component kind makes it a container whose members Members exposes. Add appends a child and
 * returns it for further nesting, and MakeElement also sets the selection.
 */
#pragma once
// Small elements for list tests: a plain figure and a container standing in for groups and
// components (their kinds come with the group and component kinds).
#include "model/element.h"

#include <QPainterPath>

namespace velto::test {

class TTestElement : public TElement {
public:
    explicit TTestElement(int kind = kindBezier, bool formSheet = false) {
        Kind = static_cast<uint8_t>(kind);
        FormSheet = formSheet;
    }
    bool HitPoint(const TViewContext&, QPoint) const override { return false; }
    void Draw(TDrawContext&) const override {}
    void AddOutlinePath(const TViewContext&, QPainterPath&) const override {}
    void Move(TRPoint) override {}
    TRRect GetBounds(const TViewContext&) const override { return {}; }
    void Scale(TRPoint, double, double) override {}
    void Shear(TRPoint, double, double) override {}
    void Rotate(TRPoint, double) override {}
    void MirrorH(TRPoint) override {}
    void MirrorV(TRPoint) override {}
    TRPoint GetOrigin() const override { return {}; }
    bool HitRect(const TViewContext&, QRect, bool) const override { return false; }
    // The copy keeps kind, form-sheet flag and selection and clones each member, so nested
    // containers are copied at any depth.
    std::unique_ptr<TElement> Clone() const override {
        auto copy = std::make_unique<TTestElement>(Kind, FormSheet);
        copy->Selected = Selected;
        for (const auto& member : members_)
            copy->members_.push_back(member->Clone());
        return copy;
    }
    // Other kinds return null even if members were added, so a list treats them as plain figures.
    TElementList* Members() override {
        return Kind == kindGruppe || Kind == kindBauteil ? &members_ : nullptr;
    }

    TTestElement* Add(std::unique_ptr<TTestElement> member) {
        members_.push_back(std::move(member));
        return static_cast<TTestElement*>(members_.back().get());
    }

private:
    TElementList members_;
};

inline std::unique_ptr<TTestElement> MakeElement(int kind = kindBezier, bool formSheet = false,
                                                 bool selected = false) {
    auto element = std::make_unique<TTestElement>(kind, formSheet);
    element->Selected = selected;
    return element;
}

} // namespace velto::test
