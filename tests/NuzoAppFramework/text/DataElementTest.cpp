/*
 * Checks that copying element trees gives independent trees, both through Duplicate and through
 * assignment between lists. Lists own their items through unique_ptr, and a single element may own
 * a further element as its value, so a copy has to follow both kinds of link.
 */
#include "NuzoAppFramework/text/ListDataElement.h"
#include "NuzoAppFramework/text/SingleDataElement.h"

#include <gtest/gtest.h>

namespace {

using Nuzo::DataElement;
using Nuzo::ListDataElement;
using Nuzo::SingleDataElement;

// The cast is unchecked: the element must not be null or a list.
const SingleDataElement& Single(const std::unique_ptr<DataElement>& element) {
    return static_cast<const SingleDataElement&>(*element);
}

// (a=v, (b))
ListDataElement MakeSample() {
    ListDataElement list;
    auto named = std::make_unique<SingleDataElement>(L"a");
    named->mValue = std::make_unique<SingleDataElement>(L"v");
    list.mElementVector.push_back(std::move(named));
    auto inner = std::make_unique<ListDataElement>();
    inner->mElementVector.push_back(std::make_unique<SingleDataElement>(L"b"));
    list.mElementVector.push_back(std::move(inner));
    return list;
}

TEST(DataElementTest, DuplicateIsDeep) {
    ListDataElement original = MakeSample();
    std::unique_ptr<DataElement> copy = original.Duplicate();
    ASSERT_TRUE(copy->mIsList);
    auto& copied = static_cast<ListDataElement&>(*copy);
    // The original is changed after the copy, at the item and at its value, so a copy that shared
    // either level would show "changed".
    static_cast<SingleDataElement&>(*original.mElementVector[0]).mString = L"changed";
    static_cast<SingleDataElement&>(*static_cast<SingleDataElement&>(*original.mElementVector[0]).mValue).mString =
        L"changed";
    EXPECT_EQ(Single(copied.mElementVector[0]).mString, L"a");
    EXPECT_EQ(Single(Single(copied.mElementVector[0]).mValue).mString, L"v");
    EXPECT_TRUE(copied.mElementVector[1]->mIsList);
}

TEST(DataElementTest, AssignmentReplacesItemsWithCopies) {
    ListDataElement target;
    target.mElementVector.push_back(std::make_unique<SingleDataElement>(L"old"));
    ListDataElement source = MakeSample();
    target = source;
    ASSERT_EQ(target.mElementVector.size(), 2u);
    EXPECT_EQ(Single(target.mElementVector[0]).mString, L"a");
    EXPECT_NE(target.mElementVector[0].get(), source.mElementVector[0].get());
}

TEST(DataElementTest, AssignmentFromOwnItemIsSafe) {
    ListDataElement list = MakeSample();
    // The source is owned by the very vector being replaced. An assignment that emptied the target
    // first would destroy the source before reading it.
    list = static_cast<const ListDataElement&>(*list.mElementVector[1]);
    ASSERT_EQ(list.mElementVector.size(), 1u);
    EXPECT_EQ(Single(list.mElementVector[0]).mString, L"b");
}

} // namespace
