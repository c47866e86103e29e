// Parent and child components are joined again after reading, and duplicate identities split.
#include "document/load_hooks.h"
#include "document/page.h"
#include "model/gruppe.h"
#include "model/bauteil.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

struct TFamily {
    TPage page;
    std::vector<TElement*> read;

    TBauteil* Add(int32_t id, int32_t parentId, bool isParent, TPage* on = nullptr) {
        auto component = std::make_unique<TBauteil>();
        component->ComponentId = id;
        component->ParentId = parentId;
        component->IsParent = isParent;
        auto* raw = static_cast<TBauteil*>((on ? on : &page)->Append(std::move(component)));
        return raw;
    }
    TBauteil* Read(int32_t id, int32_t parentId, bool isParent) {
        TBauteil* component = Add(id, parentId, isParent);
        read.push_back(component);
        return component;
    }
    void Resolve() { ResolveParentRelations({&page}, read); }
};

TEST(ParentRelationsTest, ChildrenReadWithTheirParentAreAttachedBothWays) {
    TFamily f;
    TBauteil* coil = f.Read(100, 0, true);
    TBauteil* contact1 = f.Read(101, 100, false);
    TBauteil* contact2 = f.Read(102, 100, false);
    f.Resolve();
    EXPECT_EQ(contact1->Parent(), coil);
    EXPECT_EQ(contact2->Parent(), coil);
    EXPECT_EQ(coil->Children(), (std::vector<TBauteil*>{contact1, contact2}));
    EXPECT_EQ(coil->ComponentId, 100); // unique identities stay as they were
}

TEST(ParentRelationsTest, PastedFamilyFormsANewFamilyAndLoneChildRejoinsOriginal) {
    TFamily f;
    TBauteil* coil = f.Add(100, 0, true);
    TBauteil* contact = f.Add(101, 100, false);
    contact->SetParent(coil);

    // A copy of the whole family arrives.
    TBauteil* coilCopy = f.Read(100, 0, true);
    TBauteil* contactCopy = f.Read(101, 100, false);
    f.Resolve();
    EXPECT_NE(coilCopy->ComponentId, 100);
    EXPECT_NE(contactCopy->ComponentId, 101);
    EXPECT_EQ(contactCopy->Parent(), coilCopy);
    EXPECT_EQ(contactCopy->ParentId, coilCopy->ComponentId);
    EXPECT_EQ(contact->Parent(), coil); // the original family is untouched
    EXPECT_EQ(coil->Children(), std::vector<TBauteil*>{contact});

    f.read.clear();
    TBauteil* loneContact = f.Read(101, 100, false);
    f.Resolve();
    EXPECT_NE(loneContact->ComponentId, 101);
    EXPECT_EQ(loneContact->Parent(), coil);
    EXPECT_EQ(coil->Children(), (std::vector<TBauteil*>{contact, loneContact}));
}

TEST(ParentRelationsTest, ParentReadLaterCollectsChildrenOfOtherPagesAndInsideGroups) {
    TFamily f;
    TPage other;
    auto group = std::make_unique<TGruppe>();
    auto child = std::make_unique<TBauteil>();
    child->ComponentId = 7;
    child->ParentId = 50;
    TBauteil* childRaw = child.get();
    group->Members()->push_back(std::move(child));
    other.Append(std::move(group));
    TBauteil* orphan = f.Read(8, 999, false); // its parent is nowhere: ParentId is kept
    TBauteil* parent = f.Read(50, 0, true);
    ResolveParentRelations({&f.page, &other}, f.read);
    EXPECT_EQ(childRaw->Parent(), parent);
    EXPECT_EQ(parent->Children(), std::vector<TBauteil*>{childRaw});
    EXPECT_EQ(orphan->Parent(), nullptr);
    EXPECT_EQ(orphan->ParentId, 999);
}

// Damaged or crafted files may name any component as parent: only a component with parent status
// and without a parent becomes one, and only a component without parent status becomes a child,
// so families stay one level deep and never close a cycle.
TEST(ParentRelationsTest, OnlyParentsTakeChildrenAndNoCycleForms) {
    struct Case {
        const char* name;
        bool aParent, bParent, cParent;
        int32_t aParentId, bParentId, cParentId;
        int aParentOf, bParentOf, cParentOf; // index of the parent joined, -1 none
    };
    const Case cases[] = {
        {"each other, both parents", true, true, false, 2, 1, 0, -1, -1, -1},
        {"each other, no parents", false, false, false, 2, 1, 0, -1, -1, -1},
        {"each other, one parent", true, false, false, 2, 1, 0, -1, 0, -1},
        {"itself", false, true, false, 1, 2, 0, -1, -1, -1},
        {"chain through a child", true, false, false, 0, 1, 2, -1, 0, -1},
        {"chain through a parent that is a child", true, true, false, 0, 1, 2, -1, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFamily f;
        TBauteil* components[] = {f.Read(1, c.aParentId, c.aParent), f.Read(2, c.bParentId, c.bParent),
                                  f.Read(3, c.cParentId, c.cParent)};
        f.Resolve();
        const int expected[] = {c.aParentOf, c.bParentOf, c.cParentOf};
        for (int i = 0; i < 3; ++i) {
            TBauteil* parent = expected[i] >= 0 ? components[expected[i]] : nullptr;
            EXPECT_EQ(components[i]->Parent(), parent) << i;
            for (TBauteil* member : components)
                for (TBauteil* p = member->Parent(); p; p = p->Parent())
                    ASSERT_NE(p, member) << "cycle";
        }
    }
}

} // namespace
} // namespace velto
